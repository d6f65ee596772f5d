// Every registered model's editor against the simulator: a central whose memory
// is full of values no control can show (00, FF, values outside every list,
// nibbles A-F, numbers of full width) is read, every page of the editor is shown
// and left untouched, and "Enviar Tudo" must give the central back exactly the
// bytes it held.
#include "comum/espera_virtual.h"
#include "comum/notificador_gravador.h"
#include "condominio32/te2promcondominio32.h"
#include "link/portas.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tdefinicaoeditor.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"
#include "ui/editor/teditorbase.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

quint8 bcd(int n) { return quint8(((n / 10) << 4) | (n % 10)); }

// A condominium-32 memory of random bytes that "Enviar Tudo" still accepts:
// the model's identity and the client's programmer password, flexible numbers
// distinct and not zero but in forms no field shows (an FF or A-F nibble in
// front, full width), extension passwords of odd nibbles.
QByteArray estranhaCondominio32(bool lite)
{
    QRandomGenerator rng(lite ? 32 : 23);
    QByteArray b(TE2PromCondominio32::tamanho, Qt::Uninitialized);
    for (auto& c : b)
        c = char(rng.bounded(256));
    TE2PromCondominio32 e;
    e.setMatrizProq(b);
    e.setIDproduto(lite ? "TRVL" : "TRV2");
    e.setVersaoBaseDados(lite ? QStringLiteral("1") : QStringLiteral("2"));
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

struct TModeloTeste
{
    const char* nome;     // test name
    TModelo modelo;
    const char* cliente;  // the client's model
    const char* simulador;
    QByteArray (*imagem)();
};

const TModeloTeste modelos[] = {
    {"MX100", tmCondominio32, "TRIVANO 32 (MX-100)", "cond32", [] { return estranhaCondominio32(false); }},
    {"MX200", tmCondominio32Lite, "TRIVANO 32 (MX-200)", "cond32lite", [] { return estranhaCondominio32(true); }},
};

class PaginasIntocadasNaCentral : public ::testing::TestWithParam<TModeloTeste>
{
protected:
    void SetUp() override
    {
        imagem = GetParam().imagem();
        ASSERT_TRUE(grava(dir.filePath("central.bin"), imagem));
        ASSERT_TRUE(sim.iniciar({"--modelo", GetParam().simulador, "--imagem", dir.filePath("central.bin"), "--dump",
                                 dir.filePath("dump.bin")}))
            << sim.erros().toStdString();
        ini.setRelogio(&relogio);
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|').toStdString();
        TClienteDao().criar(TCliente("0", "", "5", QStringLiteral("Central"), GetParam().cliente, "", "7248"));
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Central")));
    }
    void TearDown() override
    {
        if (IJanelasModelo* j = TRegistroJanelasModelo::porModelo(GetParam().modelo))
            j->fechaEditor();
    }

    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*ini.compNoView()); }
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
};

TEST_P(PaginasIntocadasNaCentral, EnviarTudoDevolveOsMesmosBytes)
{
    QTest::mouseClick(ini.janela()->paginaClientes()->btnConectar, Qt::LeftButton);
    TTDlgComSerial* dlg = comp().dialogoSerial();
    ASSERT_TRUE(dlg);
    dlg->cbPortas->setEditText(sim.pty());
    QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
    ASSERT_TRUE(espera([this] { return editor() && ocioso() && editor()->botao(TAcaoEditor::EnviarTudo)->isEnabled(); }))
        << notif.mensagens.join('|').toStdString();

    // Every page the menus reach, each refreshed when shown and committed when left;
    // an individual page goes through every position it offers.
    const TDefinicaoEditor& def = editor()->definicaoEditor();
    for (const TMenuEditor& m : def.menus)
        for (const TItemMenuEditor& i : m.itens) {
            if (i.tag < 0 || i.tag == def.tagSalvar || i.tag == def.tagAbrir || i.tag == tagCompararComCentral)
                continue;
            editor()->acaoMenu(i.tag)->trigger();
            if (auto* escolha = editor()->findChild<QComboBox*>(QStringLiteral("cbbNumFisicoRamalIndividual"));
                escolha && escolha->isVisible())
                for (int k = 0; k < escolha->count(); ++k)
                    escolha->setCurrentIndex(k);
        }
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
    const QByteArray dump = le(dir.filePath("dump.bin"));
    ASSERT_EQ(dump.size(), imagem.size());
    for (int i = 0; i < dump.size(); ++i)
        ASSERT_EQ(quint8(dump[i]), quint8(imagem[i])) << "endereço " << i;
}

INSTANTIATE_TEST_SUITE_P(Modelos, PaginasIntocadasNaCentral, ::testing::ValuesIn(modelos),
                         [](const auto& i) { return std::string(i.param.nome); });

} // namespace
