/*
 * Runs the command-line tool against a simulator process of a condominium central with cabinets 0,
 * 2 and 4, then stops the simulator and compares its per-cabinet memory dumps byte by byte with
 * images built here. Expected images come from applying TE2PromCondominio read or write item lists
 * onto known bytes. Exit codes checked: 0 for success; 1 for an absent cabinet, a mismatched file
 * name or a refused login; 4 for a write refused by the checks; 2 for options that do not fit the
 * model.
 */
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "condominio/te2promcondominio.h"
#include "imagem/tformatoitem.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "tsimuladorprocesso.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds bytes from spaced hex text, e.g. "07 02 04 08" gives four bytes.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives an empty array, which then fails the comparisons that use
    // it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    // True only when the whole array was written.
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Packs a number as six decimal digits, two per byte: 999 becomes "000999", then 00 09 99. Only
// the first six digits are packed.
QByteArray compacta(int numero)
{
    const QByteArray d = QByteArray::number(numero).rightJustified(6, '0');
    QByteArray r;
    for (int i = 0; i < 6; i += 2)
        r.append(char(((d[i] - '0') << 4) | (d[i + 1] - '0')));
    return r;
}

// The simulator's default boards: extensions 0..51, trunks 52..55.
QStringList ramais()
{
    // Positions 0 to 51, written as "-0" to "-51".
    QStringList r;
    for (int p = 0; p < 52; ++p)
        r << QStringLiteral("-%1").arg(p);
    return r;
}
const QStringList troncos{"52", "53", "54", "55"};
// One route-link entry for each index from 0 to 7.
const QStringList vinculos{"0", "1", "2", "3", "4", "5", "6", "7"};

// The whole read or write list of a cabinet of a central with cabinets 2 and 4.
QList<QByteArray> listaToda(int bastidor, bool escrita)
{
    TE2PromCondominio e;
    QList<QByteArray> l;
    // "1010" marks cabinets 4 and 2 present, reading right to left as cabinets 1 to 4. This
    // matches the simulator started with --bastidores 10.
    e.getFormatedAddrAll(l, ramais(), troncos, vinculos, bastidor, "1010", true, escrita, true);
    return l;
}

// `base` with the bytes of `fonte` at every address the items of `bastidor` name.
QByteArray aplica(QByteArray base, const QByteArray& fonte, const QList<QByteArray>& itens, int bastidor)
{
    for (const QByteArray& i : itens) {
        // Items that do not parse, or that name another cabinet, leave base unchanged.
        const auto it = TFormatoItem::le(TFormatoItem::TForma::ComBastidor, i);
        if (it && it->bastidor == bastidor)
            base.replace(it->endereco, it->comprimento, fonte.mid(it->endereco, it->comprimento));
    }
    return base;
}

// A cabinet's memory of random bytes that still passes the write checks:
// valid distinct flexible numbers, 4-digit extension passwords, no attendant,
// a 4-digit programmer password.
QByteArray memoriaAleatoria(int bastidor)
{
    QByteArray m(TE2PromCondominio::tamanho, '\0');
    // Seeded per cabinet, so each cabinet's memory is random yet the same on every run.
    QRandomGenerator g(quint32(42 + bastidor));
    for (char& c : m)
        c = char(g.bounded(256));
    // The first ten bytes match those memoriaFabrica leaves.
    m.replace(0, 10, QByteArray("TRVN") + hex("FF FF FF 00 00 03"));
    // Bytes 16 to 19 hold the programmer password, one digit per byte; 07 02 04 08 is the "7248"
    // that conexao() logs in with.
    m.replace(16, 4, hex("07 02 04 08"));
    for (int p = 0; p < 176; ++p) {
        // Flexible numbers are 100 + 200 * cabinet + position, so cabinet 2's run from 500 to 675
        // and never meet cabinet 0's 100 to 275.
        m.replace(TE2PromCondominio::getAddrNumFlexivel(p), 3, compacta(100 + 200 * bastidor + p));
        m.replace(TE2PromCondominio::getAddrNumSenha(p), 2, hex("12 34"));
    }
    for (int i : TE2PromCondominio::indices(TIdParametroCondominio::RamaisAtendRamalNumPortaria))
        m.replace(TE2PromCondominio::getAddrRamaisAtendRamalNumPortaria(i), 2, hex("FF FF"));
    return m;
}

// The simulator's factory memory of a cabinet with its default boards.
QByteArray memoriaFabrica(int bastidor)
{
    // Unwritten bytes stay 0xFF. Only the header, the password and the first 52 flexible numbers
    // (one per default extension) are set.
    QByteArray m(TE2PromCondominio::tamanho, char(0xFF));
    m.replace(0, 4, "TRVN");
    m.replace(7, 3, hex("00 00 03"));
    m.replace(16, 4, hex("07 02 04 08"));
    for (int p = 0; p < 52; ++p)
        m.replace(TE2PromCondominio::getAddrNumFlexivel(p), 3, compacta(100 + 200 * bastidor + p));
    return m;
}

class CliCondominio : public ::testing::Test
{
protected:
    // Model, the simulator's serial device from sim.pty() and the password, "7248" unless a case
    // passes another.
    QStringList conexao(const QString& senha = QStringLiteral("7248"))
    {
        return {"--modelo", "TRIVANO 48/64/144", "--serial", sim.pty(), "--senha", senha, "--tentativas", "1"};
    }
    // A central with cabinets 2 and 4; cabinet 2 holds `memoria2`.
    void inicia(const QByteArray& memoria2)
    {
        // A fatal assertion in this void helper returns only from the helper; the case goes on and
        // fails in its later checks instead.
        ASSERT_TRUE(grava(dir.filePath("m2.bin"), memoria2));
        ASSERT_TRUE(sim.iniciar({"--modelo", "condominio", "--bastidores", "10", "--imagem",
                                 "2=" + dir.filePath("m2.bin"), "--dump", dir.filePath("dump")}));
    }
    // Only meaningful after sim.parar(), which every case here calls before reading dumps.
    QByteArray dump(int b) { return le(dir.filePath(QStringLiteral("dump/bastidor%1.bin").arg(b))); }

    // Declared before sim, so it is destroyed after the simulator that writes into it.
    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

TEST_F(CliCondominio, IdentificaLeTodosOsBastidoresEGravaUm)
{
    const QByteArray memoria2 = memoriaAleatoria(2);
    inicia(memoria2);
    auto r = rodaCli(QStringList{"identificar"} + conexao());
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // The simulator's --bastidores 10 shows up as cabinets 0, 2 and 4.
    EXPECT_TRUE(r.saida.contains("bastidores: 0 2 4\n")) << r.saida;
    EXPECT_TRUE(r.saida.contains("bastidor 2: versao_firmware 1.3.2, versao_base_dados 0.0.3, ramais 52, troncos 4\n"))
        << r.saida;

    const QString pasta = dir.filePath("copia");
    r = rodaCli(QStringList{"ler"} + conexao() + QStringList{"--pasta", pasta});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // One file per present cabinet, with the cabinet in the name; cabinet 0's file is named
    // Principal.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              (QStringList{"TRVNBastidor2_v003.txt", "TRVNBastidor4_v003.txt", "TRVNBastidorPrincipal_v003.txt"}));
    ASSERT_TRUE(sim.parar());
    // Each file: the editor's factory image with every item of the whole read from its cabinet.
    TE2PromCondominio fabrica;
    // The editor's factory image: the bytes a file holds wherever the read list has no item.
    fabrica.zeraMatriz();
    // Indexed by cabinet number, so original[b] is cabinet b's memory; entries 1 and 3 are never
    // compared.
    const QByteArray original[] = {dump(0), dump(1), dump(2), dump(3), dump(4)};
    // Proves the simulator loaded m2.bin as cabinet 2.
    EXPECT_EQ(original[2], memoria2);
    const struct
    {
        int b;
        const char* nome;
    } arquivos[] = {{0, "TRVNBastidorPrincipal_v003.txt"}, {2, "TRVNBastidor2_v003.txt"}, {4, "TRVNBastidor4_v003.txt"}};
    for (const auto& a : arquivos)
        EXPECT_EQ(le(QDir(pasta).filePath(a.nome)),
                  aplica(fabrica.getMatrizProg(), original[a.b], listaToda(a.b, false), a.b))
            << a.nome;

    // Cabinet 2's file, edited: a flexible number, the flash time, a route number.
    QByteArray editado = le(QDir(pasta).filePath("TRVNBastidor2_v003.txt"));
    // Flexible number 5 was 505 (100 + 200 * 2 + 5) and becomes 999.
    editado.replace(TE2PromCondominio::getAddrNumFlexivel(5), 3, compacta(999));
    editado[TE2PromCondominio::getAddrTempFlash()] = 7;
    editado[TE2PromCondominio::getAddrTabelaNumRotaSaida(0)] = 42;
    const QString arq = dir.filePath("ClienteTRVNBastidor2_v003.txt");
    ASSERT_TRUE(grava(arq, editado));
    // Restarts from the dumps, so the central holds exactly what the read saw and the expected
    // bytes can start from original[].
    ASSERT_TRUE(sim.iniciar({"--modelo", "condominio", "--bastidores", "10", "--imagem", "0=" + dir.filePath("dump/bastidor0.bin"),
                             "--imagem", "2=" + dir.filePath("dump/bastidor2.bin"), "--imagem",
                             "4=" + dir.filePath("dump/bastidor4.bin"), "--dump", dir.filePath("dump2")}));
    // Progress lines go to standard error and end in '%'.
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--bastidor", "2", "--arquivo", arq});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    // The numbers read first, then the write: each list's own progress, never past 100%.
    QStringList progresso;
    for (const QString& l : r.erros.split('\n'))
        if (l.endsWith('%'))
            progresso << l;
    ASSERT_FALSE(progresso.isEmpty()) << r.erros;
    EXPECT_EQ(progresso.last(), "Enviando programação: 100%") << r.erros;
    bool enviando = false;
    for (const QString& l : progresso) {
        // Takes the text between ": " and the '%', e.g. 100 from "Enviando programação: 100%".
        EXPECT_LE(l.section(": ", 1).chopped(1).toInt(), 100) << l;
        // Once a sending line appears, every later line must also be a sending line.
        if (l.startsWith("Enviando"))
            enviando = true;
        else
            EXPECT_FALSE(enviando) << "labels alternate: " << l;
    }
    // Cabinet 2 takes every item; the system settings reach cabinets 0 and 4 as well.
    const QList<QByteArray> escrita = listaToda(2, true);
    // Cabinet 2's write list also carries items for other cabinets; aplica keeps only the items
    // for cabinet b.
    for (int b : {0, 2, 4}) {
        const QByteArray depois = le(dir.filePath(QStringLiteral("dump2/bastidor%1.bin").arg(b)));
        EXPECT_EQ(depois, aplica(original[b], editado, escrita, b)) << b;
        // The flash time edited in cabinet 2's file must reach all three cabinets.
        EXPECT_EQ(depois.at(TE2PromCondominio::getAddrTempFlash()), 7) << b;
    }
    // Checks the edited flexible number directly in cabinet 2's memory.
    EXPECT_EQ(le(dir.filePath("dump2/bastidor2.bin")).mid(TE2PromCondominio::getAddrNumFlexivel(5), 3), compacta(999));
}

// A folder of back-ups restores every cabinet; the main cabinet goes last, so
// its system settings are the ones every cabinet keeps.
TEST_F(CliCondominio, PastaRestauraTodosOsBastidores)
{
    inicia(memoriaAleatoria(2));
    const QString pasta = dir.filePath("copia");
    auto r = rodaCli(QStringList{"ler"} + conexao() + QStringList{"--pasta", pasta});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    // Each back-up is keyed by the cabinet its file name gives.
    const QMap<int, QByteArray> arquivos{{0, le(QDir(pasta).filePath("TRVNBastidorPrincipal_v003.txt"))},
                                         {2, le(QDir(pasta).filePath("TRVNBastidor2_v003.txt"))},
                                         {4, le(QDir(pasta).filePath("TRVNBastidor4_v003.txt"))}};

    // A central fresh from the factory.
    ASSERT_TRUE(sim.iniciar({"--modelo", "condominio", "--bastidores", "10", "--dump", dir.filePath("restaurada")}));
    // --pasta without --bastidor writes every file to its own cabinet.
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--pasta", pasta});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    for (int b : {0, 2, 4}) {
        // Starts from memoriaFabrica because the restarted simulator got no --imagem.
        QByteArray esperado = memoriaFabrica(b);
        // Applied in the order 4, 2, 0: where several files' items hit the same address of cabinet
        // b, the main cabinet's bytes land last and win.
        for (int origem : {4, 2, 0})
            esperado = aplica(esperado, arquivos[origem], listaToda(origem, true), b);
        EXPECT_EQ(le(dir.filePath(QStringLiteral("restaurada/bastidor%1.bin").arg(b))), esperado) << b;
    }
}

TEST_F(CliCondominio, RecusasAntesDeGravar)
{
    inicia(memoriaAleatoria(2));
    // Cabinet 3 is absent under --bastidores 10, so the read fails with code 1.
    auto r = rodaCli(QStringList{"ler"} + conexao() + QStringList{"--bastidor", "3", "--arquivo", dir.filePath("x.txt")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains("O bastidor 3 não está presente na central.")) << r.erros;

    const QString arq2 = dir.filePath("TRVNBastidor2_v003.txt");
    // This file has cabinet 2 in its name, which the next write checks against.
    r = rodaCli(QStringList{"ler"} + conexao() + QStringList{"--bastidor", "2", "--arquivo", arq2});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // The name says cabinet 2: refused on cabinet 0, before connecting.
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--arquivo", arq2});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains("indica o bastidor 2")) << r.erros;
    // Under a neutral name on cabinet 0, cabinet 2's numbers would repeat
    // there: the checks read every cabinet, and nothing is written.
    const QString neutro = dir.filePath("neutro.txt");
    ASSERT_TRUE(grava(neutro, le(arq2)));
    // Code 4 means refused by the checks. Cabinet 2's numbers 500 to 675 already exist in cabinet
    // 2, so writing them to cabinet 0 repeats them.
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--arquivo", neutro});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Numeração flexível | Bastidor 0 / Ramal ")))  << r.erros;
    EXPECT_TRUE(r.erros.contains(" | Número flexível: Número flexível já existe! Nesse bastidor ou em outro.\n")) << r.erros;

    // A file that brings another programmer password needs it confirmed.
    QByteArray outraSenha = le(arq2);
    // A different password in bytes 16 to 19 from the 7248 used to log in.
    outraSenha.replace(16, 4, hex("01 02 03 04"));
    const QString arqSenha = dir.filePath("senhaTRVNBastidor2_v003.txt");
    ASSERT_TRUE(grava(arqSenha, outraSenha));
    const QStringList destino{"--bastidor", "2", "--arquivo", arqSenha};
    r = rodaCli(QStringList{"gravar"} + conexao() + destino);
    EXPECT_EQ(r.codigo, 4);
    EXPECT_TRUE(r.erros.contains("A senha de sistema do arquivo é diferente da senha do cliente.")) << r.erros;
    // --nova-senha gives the file's password as digits: 01 02 03 04 is "1234".
    r = rodaCli(QStringList{"gravar"} + conexao() + destino + QStringList{"--nova-senha", "1234"});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // The central logs in with the new password from now on.
    r = rodaCli(QStringList{"identificar"} + conexao("1234"));
    EXPECT_EQ(r.codigo, 0) << r.erros;
    // The old password is now refused with code 1.
    r = rodaCli(QStringList{"identificar"} + conexao("7248"));
    EXPECT_EQ(r.codigo, 1);
}

// The register's client follows the password the central confirmed, so the
// next run with --cliente logs in; its name leads the suggested file names.
TEST_F(CliCondominio, SenhaNovaChegaAoRegistroDoCliente)
{
    // A temporary register, read by the CLI's --cliente option.
    TRegistroTemporario reg;
    inicia(memoriaAleatoria(2));
    const QString nome = QStringLiteral("Ed. Sol");
    {
        // Scoped so the DAO is destroyed before any CLI run.
        TTGenericDao dao(reg.banco());
        dao.aplicaPatch();
        dao.garanteClientePadrao();
        // The client "Ed. Sol" is stored with the model "TRIVANO 48/64/144" and the password
        // "7248".
        TClienteDao().criar(TCliente("0", "", "1", nome, "TRIVANO 48/64/144", "", "7248"));
    }
    // No --modelo or --senha is given: both come from the register through --cliente.
    const QStringList cliente{"--cliente", nome, "--serial", sim.pty()};
    const QString pasta = dir.filePath("copia");
    auto r = rodaCli(QStringList{"ler", "--pasta", pasta} + cliente);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QString arq = QDir(pasta).filePath("Ed. SolTRVNBastidor4_v003.txt");
    QByteArray img = le(arq);
    // On failure, lists what the folder did hold.
    ASSERT_FALSE(img.isEmpty()) << QDir(pasta).entryList().join(", ");
    // Bytes 16 to 19 are set to the digits 9, 8, 7, 6, confirmed below with --nova-senha 9876.
    img.replace(16, 4, hex("09 08 07 06"));
    ASSERT_TRUE(grava(arq, img));
    r = rodaCli(QStringList{"gravar", "--bastidor", "4", "--arquivo", arq, "--nova-senha", "9876"} + cliente);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(r.erros.contains("Senha do cliente Ed. Sol atualizada no registro local.")) << r.erros;
    // Succeeds only if the register now holds 9876, since the central no longer accepts 7248.
    r = rodaCli(QStringList{"identificar"} + cliente);
    EXPECT_EQ(r.codigo, 0) << r.erros;
}

TEST_F(CliCondominio, MonitorMostraBastidorPosicaoStatus)
{
    const QString eventos = dir.filePath("eventos.txt");
    // Each event is printed as cabinet, position and status in decimal: 00 05 E4 gives 0 5 228,
    // and 02 10 E0 gives 2 16 224.
    ASSERT_TRUE(grava(eventos, "50 00 05 E4\n50 02 10 E0\n"));
    // No --dump here, since only the monitor's standard output is checked.
    ASSERT_TRUE(sim.iniciar({"--modelo", "condominio", "--bastidores", "2", "--eventos", eventos}));
    const auto r = rodaCli(QStringList{"monitor"} + conexao() + QStringList{"--segundos", "1"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida, "0 5 228\n2 16 224\n");
}

TEST_F(CliCondominio, OpcoesDeBastidorSoParaCentraisComBastidores)
{
    // A PABX has no cabinets, so --pasta is a misuse, reported with code 2.
    const auto r = rodaCli({"ler", "--modelo", "PABX ZEPH", "--host", "127.0.0.1", "--porta", "1", "--senha", "7248",
                            "--pasta", dir.path()});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains("--bastidor e --pasta valem só para centrais com bastidores.")) << r.erros;
}

} // namespace
