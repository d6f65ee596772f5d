/*
 * Converts between the raw byte blocks of the system number tables and the in-memory grids that
 * show them. cria builds a grid with the fields of a table kind. carrega cuts a block into
 * fixed-size records using forma and fills one row per record, and monta writes the rows back in
 * the same record layout. Extension columns show flexible numbers on screen and store physical
 * numbers in the bytes, translated through the flexible-address list passed to both.
 */
#include "pabx/paginas/ttabelasnumerospabx.h"

#include "pabx/paginas/tdigitospabx.h"
#include "pabx/paginas/tnumeracaopabx.h"

namespace {

using TCampo = TTabelaMemoriaPabx::TCampo;
constexpr int tel = TTabelasNumerosPabx::larguraTelefone;
constexpr char ff = char(0xFF);

QString posicao() { return QStringLiteral("Posição"); }
QString telefone() { return QStringLiteral("Telefone"); }

QString numero(const QByteArray& b) { return TDigitosPabx::bytesParaNumero(b); }

// Reading past the end of the record gives FF, the empty value, so a short block yields empty
// cells instead of failing.
quint8 byteEm(const QByteArray& b, int i) { return i < b.size() ? quint8(b.at(i)) : 0xFF; }

QString flexivelDe(const QStringList& flex, quint8 fisico)
{
    // A stored FF means no extension and shows empty.
    return fisico == 0xFF ? QString() : TNumeracaoPabx::retornaNumFlexivelCorrespondente(flex, fisico);
}

char fisicoDe(const QStringList& flex, const QString& ramal)
{
    if (ramal.isEmpty())
        return ff;
    const int f = TNumeracaoPabx::retornaNumFisicoCorrespondente(flex, ramal);
    // A physical number that is 0 or below, which means none was found, is written as FF, the same
    // as an empty cell.
    return f > 0 ? char(f) : ff;
}

struct TForma
{
    int linhas;
    int primeiro; // cod of row 0
    int passo;    // bytes per row
};

// Rows per table, the position shown for row 0 and the bytes per record. Tables with tel + 1 carry
// one byte beside the number.
TForma forma(TTabelaNumerosPabx t)
{
    switch (t) {
    // Collective speed dial: row i starts at byte i × tel and shows position 10 + i, so rows 0..89
    // show 10..99.
    case TTabelaNumerosPabx::AgendaColetiva: return {90, 10, tel};
    case TTabelaNumerosPabx::EncAutoChamadas: return {30, 1, tel + 1};
    case TTabelaNumerosPabx::TransbordoGeral: return {8, 1, 1};
    case TTabelaNumerosPabx::Grupos: return {6, 61, 1};
    case TTabelaNumerosPabx::CallBack: return {30, 1, tel + 1};
    case TTabelaNumerosPabx::CallBlock:
    case TTabelaNumerosPabx::CallOpen: return {30, 1, tel};
    case TTabelaNumerosPabx::Prefixos: return {10, 1, tel + 1};
    }
    return {0, 0, 1};
}

} // namespace

const QStringList& TTabelasNumerosPabx::tiposGrupo()
{
    static const QStringList l = {QStringLiteral("Sequencial"), QStringLiteral("Distribuidor"),
                                  QStringLiteral("Aleatório"), QStringLiteral("Toque geral"),
                                  QStringLiteral("Atendedor mudo")};
    return l;
}

TTabelaMemoriaPabx* TTabelasNumerosPabx::cria(TTabelaNumerosPabx tabela, const QString& nome, QObject* pai)
{
    QList<TCampo> c;
    switch (tabela) {
    case TTabelaNumerosPabx::AgendaColetiva:
    case TTabelaNumerosPabx::CallBlock:
    case TTabelaNumerosPabx::CallOpen:
    case TTabelaNumerosPabx::Prefixos:
        c = {{"cod", 2, posicao()}, {"telefone", tel, telefone()}};
        break;
    case TTabelaNumerosPabx::EncAutoChamadas:
        c = {{"cod", 2, posicao()}, {"telefone", tel, telefone()}, {"ramal", 4, QStringLiteral("Ramal")}};
        break;
    case TTabelaNumerosPabx::TransbordoGeral:
        c = {{"cod", 2, posicao()}, {"ramal", 4, QStringLiteral("Ramal")}};
        break;
    case TTabelaNumerosPabx::Grupos:
        c = {{"grupo", 2, QStringLiteral("Grupo")}, {"tipo", 20, QStringLiteral("Tipo")}};
        break;
    case TTabelaNumerosPabx::CallBack:
        c = {{"cod", 2, posicao()}, {"operadora", 2, QStringLiteral("Operadora")}, {"telefone", tel, telefone()}};
        break;
    }
    return new TTabelaMemoriaPabx(nome, c, pai);
}

QByteArray TTabelasNumerosPabx::telefoneParaBytes(const QString& texto, bool comSustenido)
{
    QString t;
    for (QChar ch : texto)
        // A '*' is a digit of the number like any other (it reads back from 2A).
        if (ch.isDigit() || ch == QLatin1Char('*') || (comSustenido && ch == QLatin1Char('#')))
            t += ch;
    // Digits beyond larguraTelefone are dropped before encoding. Only prefix tables pass
    // comSustenido, so only they keep '#'.
    return TDigitosPabx::digitosParaBytes(t.left(tel), tel);
}

void TTabelasNumerosPabx::carrega(TTabelaNumerosPabx tabela, TTabelaMemoriaPabx& t, const QByteArray& dados,
                                  const QStringList& endFlexivel)
{
    const TForma f = forma(tabela);
    t.esvazia();
    // The row count comes from forma, not from the block size, and a short block gives empty or
    // partial records.
    for (int i = 0; i < f.linhas; ++i) {
        const QByteArray r = dados.mid(i * f.passo, f.passo);
        const QString cod = QString::number(f.primeiro + i);
        switch (tabela) {
        case TTabelaNumerosPabx::AgendaColetiva:
        case TTabelaNumerosPabx::CallBlock:
        case TTabelaNumerosPabx::CallOpen:
            t.adiciona({cod, numero(r)});
            break;
        case TTabelaNumerosPabx::EncAutoChamadas:
            // Byte 0 holds the extension and bytes 1 onward hold the number.
            t.adiciona({cod, numero(r.mid(1, tel)), flexivelDe(endFlexivel, byteEm(r, 0))});
            break;
        case TTabelaNumerosPabx::TransbordoGeral:
            t.adiciona({cod, flexivelDe(endFlexivel, byteEm(r, 0))});
            break;
        case TTabelaNumerosPabx::Grupos: {
            const int b = byteEm(r, 0);
            // Stored values 1..5 select a group type from tiposGrupo; any other byte shows empty.
            t.adiciona({cod, b >= 1 && b <= 5 ? tiposGrupo().at(b - 1) : QString()});
            break;
        }
        case TTabelaNumerosPabx::CallBack: {
            const quint8 op = byteEm(r, tel);
            // The operator byte follows the number, and both 0 and FF show as empty.
            t.adiciona({cod, op == 0 || op == 0xFF ? QString() : QString::number(op), numero(r.left(tel))});
            break;
        }
        case TTabelaNumerosPabx::Prefixos:
            // Byte 0 of a prefix record, the length, is skipped on reading because monta
            // recomputes it.
            t.adiciona({cod, numero(r.mid(1, tel))});
            break;
        }
    }
    // Retakes the row-0 snapshot after filling. Because adiciona already made row 0 current, this
    // emits no signal, and an empty table stays at -1.
    t.setLinhaAtual(0);
}

QByteArray TTabelasNumerosPabx::monta(TTabelaNumerosPabx tabela, const TTabelaMemoriaPabx& t,
                                      const QStringList& endFlexivel)
{
    QByteArray b;
    for (int i = 0; i < t.linhas(); ++i) {
        const QString telefoneLinha = t.valor(i, QStringLiteral("telefone"));
        switch (tabela) {
        case TTabelaNumerosPabx::AgendaColetiva:
        case TTabelaNumerosPabx::CallBlock:
        case TTabelaNumerosPabx::CallOpen:
            b += telefoneParaBytes(telefoneLinha);
            break;
        case TTabelaNumerosPabx::EncAutoChamadas:
            b += fisicoDe(endFlexivel, t.valor(i, QStringLiteral("ramal")));
            b += telefoneParaBytes(telefoneLinha);
            break;
        case TTabelaNumerosPabx::TransbordoGeral:
            b += fisicoDe(endFlexivel, t.valor(i, QStringLiteral("ramal")));
            break;
        case TTabelaNumerosPabx::Grupos:
            // An empty or unknown type gives indexOf -1 and writes 00; otherwise the type's
            // position plus one is written, so "Aleatório" becomes 03.
            b += char(tiposGrupo().indexOf(t.valor(i, QStringLiteral("tipo"))) + 1);
            break;
        case TTabelaNumerosPabx::CallBack: {
            const QByteArray numeroBytes = telefoneParaBytes(telefoneLinha);
            b += numeroBytes;
            bool ok = false;
            const int op = t.valor(i, QStringLiteral("operadora")).toInt(&ok);
            if (ok && op >= 0 && op <= 255)
                b += char(op);
            else
                b += numeroBytes.at(0) == ff ? ff : char(0);
            break;
        }
        case TTabelaNumerosPabx::Prefixos: {
            const QByteArray numeroBytes = telefoneParaBytes(telefoneLinha, true);
            // The length byte counts the number's non-FF bytes; an all-FF number, meaning no
            // digits, writes FF instead of 0.
            const int n = int(numeroBytes.size() - numeroBytes.count(ff));
            b += n == 0 ? ff : char(n);
            b += numeroBytes;
            break;
        }
        }
    }
    return b;
}
