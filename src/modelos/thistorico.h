#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TTComunicacao;
struct TDescritorModelo;

// One field a write changed, as the pages name it.
struct TCampoGravado
{
    int bastidor = 0;
    QString pagina;
    QString linha;
    QString parametro;
    QString antes; // "?" when the central's value before the write was not known
    QString depois;
};

// One entry of a central's history: a whole read (the image the central held)
// or a write (the image before and after it, and the fields it changed). Each
// entry is a folder of its own under historico/<cliente>/, holding the images
// as programming files (the editor's "Abrir" and `gravar --arquivo` take them),
// their readable texts and entrada.json.
struct TEntradaHistorico
{
    QString pasta;
    QDateTime quando;
    bool gravacao = false;
    QString acao;
    QString cliente;
    QString modelo;
    QString usuario;
    QString resultado; // "OK" or the failure
    int itens = 0;
    QList<int> bastidores;
    // Where the "before" image came from: this connection's reads, an older
    // entry ("histórico de …"), or empty when it was not known.
    QString origemAntes;
    QList<TCampoGravado> campos;

    // Paths of the programming file and of the text; for a read `antes` is
    // ignored (one image). Empty when the entry does not keep it.
    QString imagem(int bastidor, bool antes = false) const;
    QString texto(int bastidor, bool antes = false) const;
    bool ok() const { return resultado == QLatin1String("OK"); }
    // "13/12/2026 14:32:30  Enviar Tudo" as the lists show it.
    QString descricao() const;
};

namespace THistorico {

// The client's folder under `raiz` (its name made safe for a file system).
QString pastaDoCliente(const QString& raiz, const QString& cliente);
// Newest first; folders without a readable entrada.json are left out.
QList<TEntradaHistorico> lista(const QString& raiz, const QString& cliente);
std::optional<TEntradaHistorico> le(const QString& pastaEntrada);
// The latest image of cabinet `bastidor` the central was known to hold (a whole
// read, or what a confirmed write left), with the entry it came from.
std::optional<std::pair<QByteArray, TEntradaHistorico>> ultimaImagem(const QString& raiz, const QString& cliente,
                                                                     const QString& modelo, int bastidor);

// Writes an entry; the images by cabinet (`antes` empty for reads, or when not known).
struct TNovaEntrada
{
    TEntradaHistorico dados;
    QMap<int, QByteArray> antes;
    QMap<int, QByteArray> depois;
};
// The entry's folder, or empty with `erro`.
QString grava(const QString& raiz, const TDescritorModelo& modelo, const TNovaEntrada& nova, QString* erro = nullptr);

} // namespace THistorico

// Keeps the history of whatever this link reads whole or writes, whoever asked
// for it: it listens to the same lists as the record of writes. The central's
// image is followed through the connection (whole reads, page reads, confirmed
// writes) so that each write knows what it replaces; a write before any read
// takes the latest image the history holds for that client.
class TGravadorHistorico : public QObject
{
    Q_OBJECT
public:
    struct TContexto
    {
        QString cliente;
        const TDescritorModelo* modelo = nullptr;
        QString usuario;
    };
    // `contexto`: the client and model at the start of a list (no client: nothing
    // is kept). `rotulo`: the action's name for a list ('d' whole read or 'f').
    TGravadorHistorico(TTComunicacao& comunicacao, const QString& raiz, std::function<TContexto()> contexto,
                       std::function<QString(char comando)> rotulo, QObject* parent = nullptr);

    const QString& raiz() const { return fRaiz; }
    // The entry written last (tests and the CLI's messages).
    const QString& ultimaEntrada() const { return fUltimaEntrada; }
    // The image this connection knows the central holds for a cabinet (empty when unknown).
    QByteArray conhecida(int bastidor) const { return fConhecidas.value(bastidor); }

private:
    struct TItemLista
    {
        int bastidor;
        int endereco;
        QByteArray dados; // write items
        int comprimento;
    };
    struct TEmCurso
    {
        char comando = 0;
        quint64 lista = 0;
        bool leituraTotal = false;
        int itens = 0;
        QString acao;
        TContexto ctx;
        QDateTime quando;
        QList<TItemLista> lidos; // read items
        QMap<int, QByteArray> antes, depois;
        QMap<int, QList<std::pair<int, int>>> faixas; // written [início, fim) by cabinet
        QString origemAntes;
    };
    void inicio(char comando, int itens);
    void fim(bool ok, const QString& resultado);

    TTComunicacao& fComunicacao;
    QString fRaiz;
    std::function<TContexto()> fContexto;
    std::function<QString(char)> fRotulo;
    std::optional<TEmCurso> fEmCurso;
    QString fCliente; // whose central fConhecidas follows
    QMap<int, QByteArray> fConhecidas;
    QString fUltimaEntrada;
};
