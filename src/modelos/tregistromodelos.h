#pragma once

#include "campos/tcampo.h"
#include "comparacao/tcampocomparavel.h"
#include "imagem/tarquivoprogramacao.h"
#include "link/icomandos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TControle;

// Model names as the client register stores them.
namespace TNomesModelo {
inline const QString pabx = QStringLiteral("PABX ZEPH");
inline const QString condominio = QStringLiteral("TRIVANO 48/64/144");
inline const QString condominio32 = QStringLiteral("TRIVANO 32 (MX-100)");
inline const QString condominio32Lite = QStringLiteral("TRIVANO 32 (MX-200)");
}

struct TLinhaIdentificacao
{
    QString chave;
    QString valor;
};

// Status events as text lines, for a window-less monitor (the CLI).
class IMonitorTexto
{
public:
    virtual ~IMonitorTexto() = default;
    // The event flow was switched on; `aoFechar` switches it off.
    virtual void abre(std::function<void()> aoFechar) = 0;
    virtual bool aberto() const = 0;
    virtual void linha(const QString& texto) = 0;
};

// Everything the shell, the CLI and the shared suites need to know of one
// central model. Each model folder fills one in its registra...() function.
struct TDescritorModelo
{
    TModelo modelo = tmPabx;
    QString nome;            // as the client register stores it
    QStringList outrosNomes; // older names also recognised
    bool serial = false;     // serial line (true) or TCP
    bool comBastidores = false;
    int maxBastidores = 1;   // cabinets a central of the model may have, numbered from 0
    // The simulator's --modelo for this model (tests and demos without hardware).
    QString modeloSimulador;
    // The model's command set, made for each connection attempt.
    std::function<std::unique_ptr<IComandos>(TControle&)> criaComandos;
    // Whether the connected central's database version is one this console understands.
    std::function<bool()> versaoCompativel;
    // The connected central's database version as the image and files carry it ("002").
    std::function<QString()> versaoBaseDados;

    TFormatoArquivo arquivo;
    // Suggested name of the file of a cabinet's image (0 when the model has none).
    std::function<QString(const QString& cliente, int bastidor)> nomeSugerido;
    // The working image of a cabinet, and its replacement.
    std::function<QByteArray(int bastidor)> imagem;
    std::function<void(int bastidor, const QByteArray& bytes)> defineImagem;
    // A cabinet's image as the editor opens it off line (factory defaults with
    // the model's own product), without touching the working image.
    std::function<QByteArray(int bastidor)> imagemFabrica;
    // Before saving: give an image never read from a central the model's identity.
    std::function<void(bool conectado)> carimbaIdentidade;
    // `chave: valor` lines of `identificar`, once the central is identified.
    std::function<QList<TLinhaIdentificacao>()> identificacao;
    // Routes the model's status events to `monitor` as lines (null: back to the windows).
    std::function<void(IMonitorTexto* monitor)> defineMonitorTexto;

    // Models with cabinets (comBastidores); null elsewhere.
    // The identified central's cabinets, ascending (0 is the main one).
    std::function<QList<int>()> bastidores;
    // Opens a cabinet's programming as its editor does (versions and version
    // features of that cabinet, factory image); false when it is not present.
    std::function<bool(int bastidor)> selecionaBastidor;
    // The cabinet a programming file's name says it holds, or -1.
    std::function<int(const QString& caminho)> bastidorDoArquivo;
    // Sends a read of what the write checks need to know of the open cabinet
    // (the checks span cabinets); false when there is nothing to read.
    std::function<bool(TControle& controle)> lerParaConferencia;
    // The working image now holds what the open cabinet has (after a read) or
    // is about to have (a file to be written): the model's registry follows it;
    // `completa` (a whole read or write) also keeps it as the cabinet's copy.
    std::function<void(bool completa)> imagemConhecida;
    // The checks of "Enviar Tudo" on the working image of the open cabinet, by
    // field key with the editor's messages: empty when it may be written.
    std::function<QList<TProblemaCampo>()> confereGravacao;
    // The access password the working image would give the central (empty
    // when the model does not keep it there).
    std::function<QString()> senhaDaImagem;
    // The same checks on a file's image of cabinet `bastidor`, off line (null:
    // the working image takes the file and confereGravacao runs).
    std::function<QList<TProblemaCampo>(int bastidor, const QByteArray& imagem)> confereArquivo;
    // A write with no editor open carries `senha` as the new access password:
    // the connection and the register's client take it once the central has
    // confirmed it (null when the command set follows the written item itself).
    std::function<void(const QString& senha)> senhaAConfirmar;
    // The fields the model's pages edit, for comparing two images of one
    // cabinet (0 when the model has none) and sending only what differs.
    std::function<QList<TCampoComparavel>(int bastidor)> camposComparaveis;
    // The same fields for every position the cabinet may have, whatever central
    // is connected, so that a readable text keeps its lines on and off line
    // (null: camposComparaveis). A key may appear twice where two fields share
    // bytes (a position's category as extension and as trunk).
    std::function<QList<TCampoComparavel>(int bastidor)> camposTexto;
};

// The registered models. Registration happens once at start-up (console, CLI,
// tests); afterwards the registry is only read.
class TRegistroModelos
{
public:
    static void registra(TDescritorModelo descritor);
    static const TDescritorModelo* porModelo(TModelo modelo);
    // By the register's name (main name or an older one), or null.
    static const TDescritorModelo* porNome(const QString& nome);
    static QList<const TDescritorModelo*> todos();
    static QStringList nomes();
};

// What a client's model name selects. A name outside the table connects as the
// Lite condominium-32 over the serial line.
struct TModeloCliente
{
    TModelo modelo;
    bool serial;
};
TModeloCliente modeloDoCliente(const QString& nome);

// "página | linha | parâmetro: mensagem" of a problem found on a cabinet's
// image (the key when no field of the model has it), on one line.
QString linhaDoProblema(const TDescritorModelo& modelo, int bastidor, const TProblemaCampo& problema);
// The same for the first of `problemas` (empty when there is none).
QString primeiroProblema(const TDescritorModelo& modelo, int bastidor, const QList<TProblemaCampo>& problemas);

// A version as the console shows it: its first three digits joined by dots ("105" -> "1.0.5").
QString versaoPontuada(const QString& v);
