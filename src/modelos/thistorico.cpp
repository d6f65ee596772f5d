/*
 * Keeps a per-client history of whole reads and writes on disk, each entry a folder holding
 * programming-file images, their exported texts and entrada.json. THistorico::grava writes an
 * entry, le and lista read entries back newest first, and ultimaImagem finds the latest confirmed
 * image of a cabinet. TGravadorHistorico follows the link's list signals: inicio snapshots a 'd'
 * or 'f' list when listaIniciada fires, and fim turns it into an entry when the list is confirmed,
 * fails or the link drops. Its fConhecidas map follows, per cabinet, the image the central is
 * believed to hold; whole reads, page reads and writes update it, a lost link or a new client
 * clears it, and the next write takes it as its "before" image.
 */
#include "modelos/thistorico.h"

#include "comparacao/tcomparacao.h"
#include "imagem/tarquivoprogramacao.h"
#include "imagem/tformatoitem.h"
#include "link/ttcomunicacao.h"
#include "modelos/tregistromodelos.h"
#include "modelos/ttextoprogramacao.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <cstdio>

namespace {

// The entry's description file; grava writes it after the images and le requires it, so a folder
// without it is never listed as an entry.
const QString arquivoEntrada = QStringLiteral("entrada.json");

// "imagem-antes-b2.txt": the programming file; "texto-antes-b2.txt": its readable text.
QString nomeArquivo(const QString& tipo, bool gravacao, bool antes, int bastidor, bool comBastidores)
{
    // Example: "imagem", a write, antes true, cabinet 2, a model with cabinets gives
    // "imagem-antes-b2.txt"; a read on a model without cabinets gives "imagem.txt", where both
    // `antes` and `bastidor` play no part.
    QString n = tipo;
    if (gravacao)
        n += antes ? QStringLiteral("-antes") : QStringLiteral("-depois");
    if (comBastidores)
        n += QStringLiteral("-b%1").arg(bastidor);
    return n + QStringLiteral(".txt");
}

// A model name the registry does not know counts as without cabinets, so its file names carry no
// "-bN".
bool comBastidores(const TEntradaHistorico& e)
{
    const TDescritorModelo* d = TRegistroModelos::porNome(e.modelo);
    return d && d->comBastidores;
}

bool gravaBytes(const QString& caminho, const QByteArray& bytes, QString* erro)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves no half-written file under the final name.
    QSaveFile f(caminho);
    // A short write counts as a failure just like a failed open or commit.
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (erro)
        *erro = QStringLiteral("%1: %2").arg(caminho, f.errorString());
    return false;
}

// The inverse of le: every key written here must match the key read there.
QJsonObject paraJson(const TEntradaHistorico& e)
{
    QJsonArray bastidores, campos;
    for (int b : e.bastidores)
        bastidores.append(b);
    for (const TCampoGravado& c : e.campos)
        campos.append(QJsonObject{{"bastidor", c.bastidor}, {"pagina", c.pagina}, {"linha", c.linha},
                                  {"parametro", c.parametro}, {"antes", c.antes}, {"depois", c.depois}});
    // ISODateWithMs keeps the milliseconds, so le parses back the same time that names the folder.
    return {{"quando", e.quando.toString(Qt::ISODateWithMs)},
            {"tipo", e.gravacao ? QStringLiteral("gravacao") : QStringLiteral("leitura")},
            {"acao", e.acao},
            {"cliente", e.cliente},
            {"modelo", e.modelo},
            {"usuario", e.usuario},
            {"resultado", e.resultado},
            {"itens", e.itens},
            {"bastidores", bastidores},
            {"origemAntes", e.origemAntes},
            {"campos", campos}};
}

// The fields a write touched when the value before it is not known.
QList<TCampoGravado> camposTocados(const QList<TCampoComparavel>& campos, const QList<std::pair<int, int>>& faixas,
                                   int bastidor, const QByteArray& depois)
{
    QList<TCampoGravado> r;
    for (const TCampoComparavel& c : campos) {
        for (const auto& [inicio, fim] : faixas) {
            // Half-open overlap of the field [endereco, endereco+largura) with a written [inicio,
            // fim). Example: a field at 10 of width 4 against [12, 20): 10 < 20 and 12 < 14, so it
            // is touched; against [14, 20), 14 < 14 fails, so it is not.
            if (c.endereco < fim && inicio < c.endereco + c.largura) {
                r << TCampoGravado{bastidor, c.pagina, c.linha, c.parametro, QStringLiteral("?"), c.mostra(c.de(depois))};
                // Stops at the first overlapping range, so a field hit by several ranges is listed
                // once.
                break;
            }
        }
    }
    return r;
}

// The image as a programming file must be, to be opened and sent again: a read
// fills only what the central sends, so an image that does not carry the
// model's product yet gets it with the connected central's database version
// (on a copy: the working image stays as the editor has it).
QByteArray comIdentidade(const TDescritorModelo& m, QByteArray imagem)
{
    const TFormatoArquivo& f = m.arquivo;
    // Returned unchanged when empty, when the format names no products, or when the image already
    // carries one of them.
    if (imagem.isEmpty() || f.produtos.isEmpty() || f.produtos.contains(TArquivoProgramacao::produto(imagem)))
        return imagem;
    const QString versao = m.versaoBaseDados ? m.versaoBaseDados() : QString();
    // Nothing is stamped when the image is too short to hold the version field or the version
    // text's length differs from the field's width.
    if (imagem.size() < f.offsetVersao + f.larguraVersao || versao.size() != f.larguraVersao)
        return imagem;
    // The first product of the format overwrites the image's leading bytes.
    imagem.replace(0, f.produtos.first().size(), f.produtos.first());
    for (int i = 0; i < f.larguraVersao; ++i)
        imagem[f.offsetVersao + i] = char(versao.at(i).digitValue());
    return imagem;
}

} // namespace

QString TEntradaHistorico::imagem(int bastidor, bool antes) const
{
    const QString p = QDir(pasta).filePath(nomeArquivo(QStringLiteral("imagem"), gravacao, antes, bastidor, comBastidores(*this)));
    // Empty when no such file was written, e.g. the "before" side of a write whose earlier image
    // was unknown, since grava skips empty images.
    return QFile::exists(p) ? p : QString();
}

QString TEntradaHistorico::texto(int bastidor, bool antes) const
{
    const QString p = QDir(pasta).filePath(nomeArquivo(QStringLiteral("texto"), gravacao, antes, bastidor, comBastidores(*this)));
    return QFile::exists(p) ? p : QString();
}

QString TEntradaHistorico::descricao() const
{
    return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("  ") + acao;
}

namespace THistorico {

QString pastaDoCliente(const QString& raiz, const QString& cliente)
{
    // An empty safe name, "." or ".." would point at the root or its parent, so such clients share
    // the folder "_".
    QString nome = TArquivoProgramacao::nomeSeguro(cliente).trimmed();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("_");
    return QDir(raiz).filePath(nome);
}

std::optional<TEntradaHistorico> le(const QString& pastaEntrada)
{
    // A missing file, JSON that is not an object or an unparseable "quando" rejects the folder;
    // any other missing key just defaults to 0 or empty.
    QFile f(QDir(pastaEntrada).filePath(arquivoEntrada));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    TEntradaHistorico e;
    e.pasta = pastaEntrada;
    e.quando = QDateTime::fromString(o.value("quando").toString(), Qt::ISODateWithMs);
    if (!e.quando.isValid())
        return std::nullopt;
    // Any "tipo" other than "gravacao" is read back as a read.
    e.gravacao = o.value("tipo").toString() == QLatin1String("gravacao");
    e.acao = o.value("acao").toString();
    e.cliente = o.value("cliente").toString();
    e.modelo = o.value("modelo").toString();
    e.usuario = o.value("usuario").toString();
    e.resultado = o.value("resultado").toString();
    e.itens = o.value("itens").toInt();
    e.origemAntes = o.value("origemAntes").toString();
    for (const QJsonValue& b : o.value("bastidores").toArray())
        e.bastidores << b.toInt();
    for (const QJsonValue& v : o.value("campos").toArray()) {
        const QJsonObject c = v.toObject();
        e.campos << TCampoGravado{c.value("bastidor").toInt(), c.value("pagina").toString(), c.value("linha").toString(),
                                  c.value("parametro").toString(), c.value("antes").toString(),
                                  c.value("depois").toString()};
    }
    return e;
}

QList<TEntradaHistorico> lista(const QString& raiz, const QString& cliente)
{
    QList<TEntradaHistorico> r;
    const QDir pasta(pastaDoCliente(raiz, cliente));
    // Folder names are times (yyyyMMdd-HHmmss-zzz), so reversed name order is already newest
    // first; unreadable folders are skipped.
    for (const QString& nome : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        if (auto e = le(pasta.filePath(nome)))
            r << *e;
    // Folder names sort as their times; an entry's own time decides ties of a clock set back.
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.quando > b.quando; });
    return r;
}

std::optional<std::pair<QByteArray, TEntradaHistorico>> ultimaImagem(const QString& raiz, const QString& cliente,
                                                                     const QString& modelo, int bastidor)
{
    // lista is newest first, so the first OK entry of this model that covers the cabinet wins with
    // its "after" image (a read's one image); an entry whose file cannot be opened is passed over
    // and the search goes on.
    for (const TEntradaHistorico& e : lista(raiz, cliente)) {
        if (!e.ok() || e.modelo != modelo || !e.bastidores.contains(bastidor))
            continue;
        QFile f(e.imagem(bastidor, false));
        if (f.open(QIODevice::ReadOnly))
            return std::pair(f.readAll(), e);
    }
    return std::nullopt;
}

QString grava(const QString& raiz, const TDescritorModelo& modelo, const TNovaEntrada& nova, QString* erro)
{
    const TEntradaHistorico& e = nova.dados;
    // The folder is named after the entry's time to the millisecond; a name already taken gets
    // "-2", "-3", … appended until one is free.
    const QString base = QDir(pastaDoCliente(raiz, e.cliente)).filePath(e.quando.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    QString pasta = base;
    for (int n = 2; QFileInfo::exists(pasta); ++n)
        pasta = base + QStringLiteral("-%1").arg(n);
    if (!QDir().mkpath(pasta)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a pasta %1").arg(pasta);
        return {};
    }
    // Writes each cabinet's image and its exported text; empty images are skipped, so an unknown
    // "before" leaves no files, and the first failure stops with `erro` set.
    auto guarda = [&](const QMap<int, QByteArray>& imagens, bool antes) {
        for (auto it = imagens.cbegin(); it != imagens.cend(); ++it) {
            if (it.value().isEmpty())
                continue;
            const QString img = nomeArquivo(QStringLiteral("imagem"), e.gravacao, antes, it.key(), modelo.comBastidores);
            const QString txt = nomeArquivo(QStringLiteral("texto"), e.gravacao, antes, it.key(), modelo.comBastidores);
            if (!gravaBytes(QDir(pasta).filePath(img), it.value(), erro))
                return false;
            const QString texto = TTextoProgramacao::exporta(modelo, it.key(), it.value(), e.quando);
            if (!gravaBytes(QDir(pasta).filePath(txt), texto.toUtf8(), erro))
                return false;
        }
        return true;
    };
    // The entry's description last: a folder without it is not an entry.
    if (!guarda(nova.antes, true) || !guarda(nova.depois, false)
        || !gravaBytes(QDir(pasta).filePath(arquivoEntrada), QJsonDocument(paraJson(e)).toJson(), erro))
        return {};
    return pasta;
}

} // namespace THistorico

TGravadorHistorico::TGravadorHistorico(TTComunicacao& comunicacao, const QString& raiz,
                                       std::function<TContexto()> contexto, std::function<QString(char)> rotulo,
                                       QObject* parent)
    : QObject(parent), fComunicacao(comunicacao), fRaiz(raiz), fContexto(std::move(contexto)),
      fRotulo(std::move(rotulo))
{
    // A list still open here is closed as OK when the link says the list before this one was
    // confirmed (our listaConcluida slot has not run yet); otherwise inicio closes it as
    // "Interrompida".
    connect(&comunicacao, &TTComunicacao::listaIniciada, this, [this](char c, int itens) {
        // A slot of listaConcluida ahead of ours may start the next list first.
        if (fEmCurso && fComunicacao.listaAnteriorConcluida())
            fim(true, QStringLiteral("OK"));
        inicio(c, itens);
    });
    connect(&comunicacao, &TTComunicacao::listaConcluida, this, [this](char) {
        // The open list's number equals listasIniciadas only while no newer list was handed over,
        // so a signal about an older list never closes the current one.
        if (fEmCurso && fEmCurso->lista == fComunicacao.listasIniciadas())
            fim(true, QStringLiteral("OK"));
    });
    connect(&comunicacao, &TTComunicacao::listaFalhou, this, [this](char) {
        if (fEmCurso && fEmCurso->lista == fComunicacao.listasIniciadas())
            fim(false, QStringLiteral("Falha: a central não confirmou a gravação"));
    });
    // A write in flight when the link drops is kept as a failure, and its cabinets are forgotten
    // in fim.
    connect(&comunicacao, &TTComunicacao::linkPerdido, this, [this] {
        if (fEmCurso)
            fim(false, QStringLiteral("Falha: conexão perdida"));
        // What the central holds is only known again from the next read.
        fConhecidas.clear();
    });
}

void TGravadorHistorico::inicio(char comando, int itens)
{
    // Any list still open is closed first, even when the new list itself will not be followed.
    if (fEmCurso)
        fim(false, QStringLiteral("Interrompida"));
    // Only 'd' and 'f' lists with a model and a client are followed; any other list leaves nothing
    // open.
    if (comando != 'd' && comando != 'f')
        return;
    const TContexto ctx = fContexto ? fContexto() : TContexto{};
    if (!ctx.modelo || ctx.cliente.isEmpty())
        return;
    // Images known for another client's central say nothing about this one.
    if (ctx.cliente != fCliente) {
        fConhecidas.clear();
        fCliente = ctx.cliente;
    }
    // Items of serial models carry their cabinet; raw items TFormatoItem::le rejects are dropped.
    const auto forma = ctx.modelo->serial ? TFormatoItem::TForma::ComBastidor : TFormatoItem::TForma::SemBastidor;
    TEmCurso e;
    e.comando = comando;
    e.lista = fComunicacao.listasIniciadas();
    e.leituraTotal = fComunicacao.leituraTotal();
    e.itens = itens;
    e.ctx = ctx;
    e.quando = QDateTime::currentDateTime();
    QMap<int, QList<TItemLista>> porBastidor;
    for (const QByteArray& bruto : fComunicacao.dadosDaLista())
        if (const auto it = TFormatoItem::le(forma, bruto))
            porBastidor[it->bastidor] << TItemLista{it->bastidor, it->endereco, it->dados, it->comprimento};
    if (comando == 'd') {
        for (const auto& l : std::as_const(porBastidor))
            e.lidos += l;
    } else {
        for (auto it = porBastidor.cbegin(); it != porBastidor.cend(); ++it) {
            const int b = it.key();
            // The "before" image is this connection's known image, else the latest history image,
            // else empty (unknown).
            QByteArray antes = fConhecidas.value(b);
            if (!antes.isEmpty()) {
                e.origemAntes = QStringLiteral("leitura desta conexão");
            } else if (auto u = THistorico::ultimaImagem(fRaiz, ctx.cliente, ctx.modelo->nome, b)) {
                antes = u->first;
                e.origemAntes = QStringLiteral("histórico de %1").arg(u->second.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            }
            // With no known "before", the starting point is the editor's image stamped by
            // comIdentidade. Example: an item of 8 bytes at 100 on a 4096-byte image replaces
            // bytes 100 to 107; an item past the end is not patched, but its range is still
            // recorded for camposTocados.
            QByteArray depois = antes.isEmpty() ? comIdentidade(*ctx.modelo, ctx.modelo->imagem(b)) : antes;
            for (const TItemLista& i : it.value()) {
                if (i.endereco >= 0 && i.endereco + i.dados.size() <= depois.size())
                    depois.replace(i.endereco, i.dados.size(), i.dados);
                e.faixas[b] << std::pair(i.endereco, i.endereco + int(i.dados.size()));
            }
            e.antes[b] = antes;
            e.depois[b] = depois;
        }
    }
    e.acao = fRotulo ? fRotulo(comando) : QString();
    fEmCurso = std::move(e);
}

void TGravadorHistorico::fim(bool ok, const QString& resultado)
{
    if (!fEmCurso)
        return;
    // The open list is taken out before anything else, so a second call for the same list does
    // nothing.
    TEmCurso e = std::move(*fEmCurso);
    fEmCurso.reset();
    const TDescritorModelo& m = *e.ctx.modelo;
    THistorico::TNovaEntrada nova;
    nova.dados.quando = e.quando;
    nova.dados.acao = e.acao;
    nova.dados.cliente = e.ctx.cliente;
    nova.dados.modelo = m.nome;
    nova.dados.usuario = e.ctx.usuario;
    nova.dados.itens = e.itens;
    nova.dados.resultado = ok ? QStringLiteral("OK") : resultado;
    if (e.comando == 'd') {
        // A failed or empty read writes no entry and leaves the known images as they were.
        if (!ok || e.lidos.isEmpty())
            return;
        // The whole read is filed under the cabinet of its first item.
        const int b = e.lidos.first().bastidor;
        const QByteArray imagem = comIdentidade(m, m.imagem(b));
        // A page read only refines an image already known; when none is known, operator[] has just
        // inserted an empty one, which is removed again.
        if (!e.leituraTotal) {
            // A page read: what it brought is what the central holds there.
            QByteArray& c = fConhecidas[b];
            if (c.isEmpty()) {
                fConhecidas.remove(b);
                return;
            }
            // Each range read copies the editor's bytes for that range into the known image, when
            // it fits inside both images.
            for (const TItemLista& i : e.lidos)
                if (i.endereco >= 0 && i.endereco + i.comprimento <= qMin(c.size(), imagem.size()))
                    c.replace(i.endereco, i.comprimento, imagem.mid(i.endereco, i.comprimento));
            return;
        }
        // A whole read's image becomes both the known image and the entry's only image.
        fConhecidas[b] = imagem;
        nova.dados.bastidores = {b};
        nova.depois[b] = imagem;
    } else {
        // A write is kept whether it was confirmed or failed; resultado tells which.
        nova.dados.gravacao = true;
        nova.dados.origemAntes = e.origemAntes;
        nova.antes = e.antes;
        nova.depois = e.depois;
        for (auto it = e.depois.cbegin(); it != e.depois.cend(); ++it) {
            const int b = it.key();
            nova.dados.bastidores << b;
            const QByteArray& antes = e.antes.value(b);
            const QList<TCampoComparavel> campos = m.camposComparaveis ? m.camposComparaveis(b) : QList<TCampoComparavel>{};
            // With a known "before", fields are compared one by one; otherwise every field the
            // written ranges touch is listed with "?" as its old value.
            if (!antes.isEmpty()) {
                for (const TDiferenca& d : TComparacao::compara(campos, antes, it.value()))
                    nova.dados.campos << TCampoGravado{b, d.pagina, d.linha, d.parametro, d.central, d.arquivo};
            } else {
                nova.dados.campos << camposTocados(campos, e.faixas.value(b), b, it.value());
            }
            // A failed write leaves the central somewhere between the two.
            if (ok)
                fConhecidas[b] = it.value();
            else
                fConhecidas.remove(b);
        }
    }
    // A failed save is only reported on stderr, and ultimaEntrada keeps the previous folder.
    QString erro;
    const QString pasta = THistorico::grava(fRaiz, m, nova, &erro);
    if (pasta.isEmpty())
        std::fprintf(stderr, "Histórico: %s\n", qPrintable(erro));
    else
        fUltimaEntrada = pasta;
}
