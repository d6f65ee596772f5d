// Every registered model's editor against the simulator: a central whose memory
// is full of values no control can show (00, FF, values outside every list,
// nibbles A-F, numbers of full width) is read, every page of the editor is shown
// and left untouched, and "Enviar Tudo" must give the central back exactly the
// bytes it held.
#include "comum/arquivos.h"
#include "comum/espera_virtual.h"
#include "comum/imagens_pabx.h"
#include "comum/notificador_gravador.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/te2promcondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tparametroscondominio.h"
#include "condominio32/imagens_cond32.h"
#include "condominio32/te2promcondominio32.h"
#include "link/portas.h"
#include "pabx/te2prompabx.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tdefinicaoeditor.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomethernet.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"
#include "ui/editor/teditorbase.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "ui/janelas/torigemimagem.h"
#include "ui/janelas/ttfrmresperarestaurardados.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <ranges>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

quint8 bcd(int n) { return quint8(((n / 10) << 4) | (n % 10)); }

// A condominium-32 memory of random bytes that "Enviar Tudo" still accepts:
// the model's identity and the client's programmer password, flexible numbers
// distinct and not zero but in forms no field shows (an FF or A-F nibble in
// front, full width), extension passwords of odd nibbles.
QByteArray estranhaCondominio32(bool lite)
{
    TE2PromCondominio32 e;
    e.setMatrizProq(Imagens32::aleatoria(lite ? 32 : 23, lite));
    e.setSenhaRozavorovir(hex("07 02 04 08"));
    const quint8 frentes[] = {0xFF, 0xAB, 0x99, 0xE1};
    const char* senhas[] = {"FF FF", "AB CD", "12 34"};
    for (int p = 0; p < 32; ++p) {
        const char flex[] = {char(frentes[p % 4]), char(0x12), char(bcd(p))};
        e.setNumFlexivel(p, QByteArray(flex, 3));
        e.setNumSenha(p, hex(senhas[p % 3]));
    }
    return e.getMatrizProg();
}

// Cabinets of the condominium central under test: 0 and 2.
constexpr int bastidoresCondominio[] = {0, 2};

// One cabinet of a condominium memory of random bytes that "Enviar Tudo" still
// accepts: flexible numbers distinct across the cabinets and not zero but in
// forms no field shows (an F or A-F nibble in front) or of full width,
// extension passwords of odd nibbles, permission entries with A-F nibbles,
// route numbers of 100 and more, attendants at positions 511 and 767. The
// settings of the whole central are the same in every cabinet (a write from
// any cabinet reaches them all).
QByteArray estranhaCondominio(int bastidor)
{
    QRandomGenerator rng(48);
    QByteArray sistema(TE2PromCondominio::tamanho, Qt::Uninitialized);
    for (auto& c : sistema)
        c = char(rng.bounded(256));
    QRandomGenerator rngBastidor(480 + bastidor);
    QByteArray b(TE2PromCondominio::tamanho, Qt::Uninitialized);
    for (auto& c : b)
        c = char(rngBastidor.bounded(256));
    for (const TParametroCondominio& p : parametrosCondominio) {
        if (p.escopo != TEscopoCondominio::Sistema)
            continue;
        const TDescricaoRegistro& r = registrosCondominio[std::size_t(p.registro)];
        for (int i = 0; i < r.quantidade; ++i) {
            const int a = enderecoCondominio(p.id, i);
            b.replace(a, p.largura, sistema.mid(a, p.largura));
        }
    }
    TE2PromCondominio e;
    e.setMatrizProq(b);
    e.setIDproduto("TRVN");
    e.setVersaoBaseDados(QStringLiteral("3"));
    e.setSenhaRozavorovir(hex("07 02 04 08"));
    const quint8 frentes[] = {0xFF, 0xAB, 0x99, 0xE1};
    const char* senhas[] = {"FF FF", "AB CD", "12 34", "12 3F"};
    for (int p = 0; p < TGeometriaCondominio::posicoes; ++p) {
        const char flex[] = {char(frentes[p % 4]), char(bcd(bastidor * 2 + p / 100)), char(bcd(p % 100))};
        e.setNumFlexivel(p, QByteArray(flex, 3));
        e.setNumSenha(p, hex(senhas[p % 4]));
    }
    e.setTabPermissoes(3, hex("AB CD EF"));
    e.setTabelaNumRotaSaida(0, hex("C8"));
    e.setTabelaNumRotaSaida(1, hex("64"));
    e.setRamaisAtendRamalNumPortaria(1, hex("01 FF"));
    e.setRamaisAtendRamalNumPortaria(2, hex("02 FF"));
    return e.getMatrizProg();
}

// A PABX memory of random bytes that "Enviar Tudo" still accepts: the PABX's
// identity, flexible numbers distinct but in a form no field shows (FF in
// front), extension passwords of four values with one above 9, every diversion
// going somewhere (to a byte no extension list names, or to digits).
QByteArray estranhaPabx(int)
{
    TE2PromPabx e;
    e.setMatrizProq(imagemAleatoria(20));
    const QByteArray ff = QByteArray(18, char(0xFF));
    for (int r = 20; r < 32; ++r) {
        const char flex[] = {char(0xFF), 2, char((r - 20) / 10), char((r - 20) % 10)};
        e.setNumFlexivel(r, QByteArray(flex, 4));
        const char senha[] = {char(0x0A + r % 3), 1, 2, 3};
        e.setNumSenha(r, QByteArray(senha, 4));
        e.setNumDesvio(r, r % 2 ? QByteArray(1, char(0x1D)) + ff : hex("02 09") + ff.left(17));
    }
    return e.getMatrizProg();
}

struct TModeloTeste
{
    const char* nome;     // test name
    TModelo modelo;
    const char* cliente;  // the client's model
    const char* simulador;
    QByteArray (*imagem)(int bastidor);
    QList<int> bastidores = {0};
    bool serial = true;
};

const TModeloTeste modelos[] = {
    {"MX100", tmCondominio32, "TRIVANO 32 (MX-100)", "cond32", [](int) { return estranhaCondominio32(false); }},
    {"MX200", tmCondominio32Lite, "TRIVANO 32 (MX-200)", "cond32lite", [](int) { return estranhaCondominio32(true); }},
    {"TRIVANO48", tmCondominio, "TRIVANO 48/64/144", "condominio", estranhaCondominio,
     QList<int>(std::begin(bastidoresCondominio), std::end(bastidoresCondominio))},
    {"PABX", tmPabx, "PABX ZEPH", "pabx", estranhaPabx, {0}, false},
};

class PaginasIntocadasNaCentral : public ::testing::TestWithParam<TModeloTeste>
{
protected:
    void SetUp() override
    {
        QStringList args = {"--modelo", GetParam().simulador};
        int mascara = 0;
        for (int b : GetParam().bastidores) {
            imagens[b] = GetParam().imagem(b);
            const QString f = dir.filePath(QStringLiteral("central%1.bin").arg(b));
            ASSERT_TRUE(gravaArquivo(f, imagens[b]));
            args << "--imagem" << QStringLiteral("%1=%2").arg(b).arg(f);
            if (b > 0)
                mascara |= 1 << (b - 1);
        }
        if (mascara)
            args << "--bastidores" << QString::number(mascara);
        imagem = imagens.value(0);
        args << "--dump" << dir.filePath(GetParam().modelo == tmCondominio ? "dump" : "dump.bin");
        if (!GetParam().serial)
            args << "--porta" << "0";
        ASSERT_TRUE(sim.iniciar(args)) << sim.erros().toStdString();
        ini.setRelogio(&relogio);
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|').toStdString();
        const bool serial = GetParam().serial;
        TClienteDao().criar(TCliente("0", serial ? QString() : QString::number(sim.porta()), "5",
                                     QStringLiteral("Central"), GetParam().cliente,
                                     serial ? QString() : QStringLiteral("127.0.0.1"), "7248"));
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Central")));
    }
    void TearDown() override
    {
        if (IJanelasModelo* j = TRegistroJanelasModelo::porModelo(GetParam().modelo))
            j->fechaEditor();
    }

    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*ini.compNoView()); }
    void todosOsBastidores();
    TEditorBase* editor()
    {
        IJanelasModelo* j = TRegistroJanelasModelo::porModelo(GetParam().modelo);
        return j ? qobject_cast<TEditorBase*>(j->editor()) : nullptr;
    }
    bool ocioso()
    {
        return !TPortas::progresso().aberta(TJanelaProgresso::Download)
               && !TPortas::progresso().aberta(TJanelaProgresso::Upload) && comp().comunicacao()->listaPendente().isEmpty();
    }
    bool espera(const std::function<bool()>& f, int ms = 30000)
    {
        return esperaVirtual(relogio, *comp().comunicacao(), f, ms);
    }

    QTemporaryDir dir;
    TRegistroTemporario reg;
    TNotificadorGravador notif;
    TSimuladorProcesso sim;
    TRelogioVirtual relogio;
    TInicializacao ini{&notif};
    QByteArray imagem;
    QMap<int, QByteArray> imagens;

    // Every page the menus reach, each refreshed when shown and committed when left;
    // an individual page goes through every position it offers.
    void percorrePaginas()
    {
        const TDefinicaoEditor& def = editor()->definicaoEditor();
        for (const TMenuEditor& m : def.menus)
            for (const TItemMenuEditor& i : m.itens) {
                if (i.tag < 0 || i.tag == def.tagSalvar || i.tag == def.tagAbrir || comandoDoEditor(i.tag))
                    continue;
                if (!editor()->acaoMenu(i.tag)->isEnabled())
                    continue;
                editor()->acaoMenu(i.tag)->trigger();
                // A page may read itself from the central when first shown.
                ASSERT_TRUE(espera([this] { return ocioso(); }));
                if (auto* escolha = editor()->findChild<QComboBox*>(QStringLiteral("cbbNumFisicoRamalIndividual"));
                    escolha && escolha->isVisible())
                    for (int k = 0; k < escolha->count(); ++k)
                        escolha->setCurrentIndex(k);
                // The PABX's individual pages take their port from the keyboard.
                for (const char* nome : {"cbNumFisicoRamalIndividual", "cbNumFisicoTroncoIndividual"})
                    if (auto* escolha = editor()->findChild<QComboBox*>(QLatin1String(nome));
                        escolha && escolha->isVisible())
                        for (int k = 1; k < escolha->count(); ++k)
                            QTest::keyClick(escolha, Qt::Key_Down);
            }
        // "Enviar Tudo" from a page that allows it (some system pages send only themselves).
        for (const TMenuEditor& m : def.menus)
            for (const TItemMenuEditor& i : m.itens)
                if (i.tag >= 0 && i.tag != def.tagSalvar && i.tag != def.tagAbrir && !comandoDoEditor(i.tag)
                    && editor()->acaoMenu(i.tag)->isEnabled()) {
                    editor()->acaoMenu(i.tag)->trigger();
                    return;
                }
    }
    // The condominium: the cabinet's "Programação" button on the cabinet page.
    void abreBastidor(int b)
    {
        auto* gb = ini.janela()->findChild<QGroupBox*>(b == 0 ? QStringLiteral("gbPrincipal")
                                                               : QStringLiteral("gbBastidor%1").arg(b));
        ASSERT_TRUE(gb && gb->isVisible()) << b;
        // A cabinet not read yet is read whole; one read before is restored from its copy.
        const bool le = TArmazemBastidores::instancia().programacaoNaoFoiBaixada(b);
        QTest::mouseClick(gb->findChild<QPushButton*>(), Qt::LeftButton);
        ASSERT_TRUE(editor());
        auto* ed = qobject_cast<TTFrmProgramacaoCondominio*>(editor());
        ASSERT_TRUE(ed);
        ASSERT_TRUE(espera([&] {
            return ocioso() && !TTFrmResperaRestaurarDados::instancia() && (!le || ed->jaRealizouDownloadUmaVez());
        })) << notif.mensagens.join('|').toStdString();
    }
    void fechaEditor()
    {
        editor()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));
    }
};

TEST_P(PaginasIntocadasNaCentral, EnviarTudoDevolveOsMesmosBytes)
{
    QTest::mouseClick(ini.janela()->paginaClientes()->btnConectar, Qt::LeftButton);
    if (GetParam().serial) {
        TTDlgComSerial* dlg = comp().dialogoSerial();
        ASSERT_TRUE(dlg);
        dlg->cbPortas->setEditText(sim.pty());
        QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
    } else {
        TTDlgComEthernet* dlg = comp().dialogoTcp();
        ASSERT_TRUE(dlg);
        dlg->edtIP->setText(QStringLiteral("127.0.0.1"));
        dlg->edtPorta->setText(QString::number(sim.porta()));
        QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
    }
    if (GetParam().modelo == tmCondominio) {
        ASSERT_NO_FATAL_FAILURE(todosOsBastidores());
        return;
    }
    // The editor reads the whole programming on its own once it opens (the PABX after a delay).
    ASSERT_TRUE(espera([this] {
        return editor() && TOrigemImagem::carregada() && ocioso() && editor()->botao(TAcaoEditor::EnviarTudo)->isEnabled();
    })) << notif.mensagens.join('|').toStdString();

    percorrePaginas();
    ASSERT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();

    QSignalSpy concluidas(comp().comunicacao(), &TTComunicacao::listaConcluida);
    QTest::mouseClick(editor()->botao(TAcaoEditor::EnviarTudo), Qt::LeftButton);
    ASSERT_TRUE(espera([&] { return !concluidas.isEmpty() && ocioso(); })) << notif.mensagens.join('|').toStdString();
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();
    EXPECT_TRUE(editor()->pendentes().vazia());

    editor()->close();
    EXPECT_TRUE(notif.perguntas.isEmpty()) << notif.perguntas.join('|').toStdString();
    ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));
    ASSERT_TRUE(sim.parar()) << sim.erros().toStdString();
    const QByteArray dump = leArquivo(dir.filePath("dump.bin"));
    ASSERT_EQ(dump.size(), imagem.size());
    for (int i = 0; i < dump.size(); ++i)
        ASSERT_EQ(quint8(dump[i]), quint8(imagem[i])) << "endereço " << i;
}

// Every cabinet is read once (a cabinet's numbers must be known before any is
// sent), then each is opened, every page shown and left untouched, and sent whole.
void PaginasIntocadasNaCentral::todosOsBastidores()
{
    ASSERT_TRUE(espera([this] { return ini.janela()->paginaAtual() == TTFrmPrincipal::tbsBastidores; }))
        << notif.mensagens.join('|').toStdString();
    const QList<int> bastidores = GetParam().bastidores;
    for (int b : bastidores | std::views::reverse) {
        ASSERT_NO_FATAL_FAILURE(abreBastidor(b));
        ASSERT_NO_FATAL_FAILURE(fechaEditor());
    }
    notif.mensagens.clear();
    for (int b : bastidores) {
        ASSERT_NO_FATAL_FAILURE(abreBastidor(b));
        ASSERT_TRUE(editor()->botao(TAcaoEditor::EnviarTudo)->isEnabled()) << b << notif.mensagens.join('|').toStdString();
        percorrePaginas();
        ASSERT_TRUE(notif.mensagens.isEmpty()) << b << notif.mensagens.join('|').toStdString();
        QSignalSpy concluidas(comp().comunicacao(), &TTComunicacao::listaConcluida);
        QTest::mouseClick(editor()->botao(TAcaoEditor::EnviarTudo), Qt::LeftButton);
        ASSERT_TRUE(espera([&] { return !concluidas.isEmpty() && ocioso(); })) << notif.mensagens.join('|').toStdString();
        EXPECT_TRUE(notif.mensagens.isEmpty()) << b << notif.mensagens.join('|').toStdString();
        EXPECT_TRUE(editor()->pendentes().vazia()) << b;
        ASSERT_NO_FATAL_FAILURE(fechaEditor());
        EXPECT_TRUE(notif.perguntas.isEmpty()) << notif.perguntas.join('|').toStdString();
    }
    ASSERT_TRUE(sim.parar()) << sim.erros().toStdString();
    for (int b : bastidores) {
        const QByteArray dump = leArquivo(dir.filePath(QStringLiteral("dump/bastidor%1.bin").arg(b)));
        const QByteArray& antes = imagens[b];
        ASSERT_EQ(dump.size(), antes.size()) << b;
        for (int i = 0; i < dump.size(); ++i)
            ASSERT_EQ(quint8(dump[i]), quint8(antes[i])) << "bastidor " << b << " endereço " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modelos, PaginasIntocadasNaCentral, ::testing::ValuesIn(modelos),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace
