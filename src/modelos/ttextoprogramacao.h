#pragma once

#include "campos/tedicaoimagem.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct TDescritorModelo;

// A programming as readable text, one line per field of the model's catalogue,
// so installers can read it, diff it and keep it in version control:
//
//   # rozavorovir programação
//   modelo = TRIVANO 48/64/144
//   versao = 003
//   bastidor = 2                 (models with cabinets only)
//   data = 2026-12-13T14:32:30
//   NumFlexivel[b2:5] = 2105  # Numeração flexível | Bastidor 2 / Ramal 357 | Número flexível
//   SenhaRozavorovir[b2:0] = <hex 07 02 04 08>  # Configurações gerais | Sistema | Senha de sistema
//   # fim
//
// A value is the text its page shows when that text stores the same bytes back;
// otherwise (and for texts a line could not carry: '#', control characters,
// blanks at either end, a leading '<') the raw bytes. Blank lines and other
// '#' lines are comments. The last line "# fim" tells a whole text from a cut one.
// A typed value is taken as written: the pages' exit rules (a flash time pulled
// into range) do not apply, so a value out of range is refused.
namespace TTextoProgramacao {

// The readable text of cabinet `bastidor`'s image (0 for models without cabinets).
QString exporta(const TDescritorModelo& modelo, int bastidor, const QByteArray& imagem,
                const QDateTime& quando = QDateTime::currentDateTime());

// Only the lines of fields whose bytes differ from the model's factory image
// (with the image's database version): imported without a base, it gives the
// image back wherever a field reaches. Models without a factory image: all lines.
QString exportaAlteracoes(const TDescritorModelo& modelo, int bastidor, const QByteArray& imagem,
                          const QDateTime& quando = QDateTime::currentDateTime());

struct TImportacao
{
    const TDescritorModelo* modelo = nullptr;
    int bastidor = 0;
    QByteArray imagem;                     // base with the text's values written over it
    QList<TEdicaoImagem::TEdicao> edicoes; // fields the text sets, in text order
    QString erro;                          // "linha N: mensagem" when refused
    bool ok() const { return erro.isEmpty(); }
};

// All or nothing: an unknown key, a value the field refuses, a model or version
// other than the base's, or a cut text gives `erro` and nothing else. Fields the
// text does not name keep the base's bytes. `base` null: the model's factory
// image with the text's database version.
TImportacao importa(const QByteArray& texto, const QByteArray* base = nullptr);
// The same, refused at the header's line when the text is of another model
// than `esperado` or (bastidor >= 0) of another cabinet.
TImportacao importa(const QByteArray& texto, const QByteArray* base, const TDescritorModelo* esperado,
                    int bastidor = -1);

// Whether a file's bytes are a readable text (and not a programming image).
bool eTexto(const QByteArray& conteudo);

// The first line of every text.
inline constexpr const char* cabecalho = "# rozavorovir programação";
// The last line of every text.
inline constexpr const char* rodape = "# fim";

} // namespace TTextoProgramacao
