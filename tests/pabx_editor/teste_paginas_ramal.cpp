#include "apoio_editor.h"

#include "pabx/editor/tpaginachefesec.h"

#include <QGroupBox>

namespace {

QStringList itens(QComboBox* cb)
{
    QStringList l;
    for (int i = 0; i < cb->count(); ++i)
        l << cb->itemText(i);
    return l;
}

// A connected editor whose extensions 20..31 hold the flexible numbers 200..211.
class PaginasRamal : public EditorPabx
{
protected:
    void SetUp() override
    {
        EditorPabx::SetUp();
        abreConectado();
        for (int r = 20; r < 32; ++r) {
            cpu().E2Prom().setNumFlexivel(r, QByteArray::fromHex("0002") + char((r - 20) / 10) + char((r - 20) % 10));
            cpu().E2Prom().setNumChefeSecretaria(r, hex("FF"));
        }
        editor->atualizaTodosCamposProgramacao();
    }
    QString nome(const char* base, int ramal) const
    {
        return ramal == 20 ? QString(base) : QString("%1%2").arg(base).arg(ramal, 3, 10, QChar('0'));
    }
    QLineEdit* flex(int ramal) { return w<QLineEdit>(nome("edtFlexRamal", ramal)); }
    QLineEdit* senha(int ramal) { return w<QLineEdit>(nome("edtSenhaRamal", ramal)); }
    QComboBox* chefe(int ramal) { return w<QComboBox>(nome("cbChefSecRamal", ramal)); }
    // Chooses an item as the user does, then leaves the list.
    void escolhe(int ramal, const QString& texto)
    {
        QComboBox* cb = chefe(ramal);
        cb->setFocus();
        cb->setCurrentIndex(cb->findText(texto));
        QWidget* outro = chefe(ramal == 31 ? 30 : 31);
        outro->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(PaginasRamal, NumeroFlexivelVaiParaAImagemEParaALista)
{
    EXPECT_EQ(flex(21)->text(), "201");
    EXPECT_EQ(cpu().EndFlexivelRamais().mid(0, 2), QStringList({"200-20", "201-21"}));
    menu(0);
    digita(nome("edtFlexRamal", 23), "");
    digita(nome("edtFlexRamal", 20), "0201");
    digita(nome("edtFlexRamal", 21), "301");
    EXPECT_FALSE(editor->numsFlexiveisRepetidos()); // 21 no longer holds 201
    menu(1);
    auto& e2 = cpu().E2Prom();
    EXPECT_EQ(e2.getNumFlexivel(23), hex("00 00 02 03"));
    EXPECT_EQ(e2.getNumFlexivel(20), hex("00 02 00 01"));
    EXPECT_EQ(e2.getNumFlexivel(21), hex("00 03 00 01"));
    EXPECT_TRUE(cpu().EndFlexivelRamais().contains("23-23"));
    EXPECT_TRUE(cpu().EndFlexivelRamais().contains("201-20"));
    EXPECT_EQ(flex(20)->text(), "0201"); // the commit leaves the text as typed
    EXPECT_EQ(editor->retornaNumFisicoCorrespondente("301"), 21);
    QString f;
    editor->retornaNumFlexivelCorrespondente(23, f);
    EXPECT_EQ(f, "23");
    // Row captions of the other pages follow the list.
    EXPECT_EQ(w<QGroupBox>("gbSenhaRamal")->title(), "Ramal 201");
}

TEST_F(PaginasRamal, RepetidoOuZeroBloqueiaATrocaDePagina)
{
    struct Caso { int ramal; const char* texto; const char* balao; int alvo; };
    for (const Caso& c : {Caso{25, "200", "Número flexível já existe!", 20},
                          Caso{25, "0000", "Não é permitido programar número igual a zero!", 25}}) {
        menu(0);
        const QByteArray antes = cpu().E2Prom().getMatrizProg();
        digita(nome("edtFlexRamal", c.ramal), c.texto);
        flex(c.alvo)->setProperty("balao", QVariant());
        menu(2);
        // The new page was selected, but the check brings the numbers back and commits nothing.
        EXPECT_EQ(editor->subPagina(), 0) << c.texto;
        EXPECT_EQ(editor->indexAtualizacaoSecundario(), 0) << c.texto;
        EXPECT_EQ(cpu().E2Prom().getMatrizProg(), antes) << c.texto;
        ASSERT_TRUE(TBalaoAviso::atual());
        EXPECT_EQ(TBalaoAviso::atual()->alvo(), flex(c.alvo)) << c.texto;
        EXPECT_EQ(TBalaoAviso::atual()->texto(), c.balao);
        EXPECT_EQ(TBalaoAviso::atual()->titulo(), "Rozavorovir PABX NORVA ZEPH - V1.3.2");
        EXPECT_EQ(TBalaoAviso::atual()->duracao(), 5000);
        digita(nome("edtFlexRamal", c.ramal), "205");
    }
    // Offline the check says no with the same balloon: a refused switch is never silent.
    shell.ligado = false;
    digita(nome("edtFlexRamal", 26), "200");
    flex(20)->setProperty("balao", QVariant());
    EXPECT_TRUE(editor->numsFlexiveisRepetidos());
    EXPECT_EQ(balao(flex(20)), "Número flexível já existe!");
}

TEST_F(PaginasRamal, SenhaIncompletaNaoVaiEAvisaTresSegundos)
{
    menu(1);
    cpu().E2Prom().setNumSenha(24, hex("01 02 03 04"));
    digita(nome("edtSenhaRamal", 24), "567");
    digita(nome("edtSenhaRamal", 25), "");
    menu(0); // switching does not check passwords, and a short one is not stored
    EXPECT_EQ(cpu().E2Prom().getNumSenha(24), hex("01 02 03 04"));
    EXPECT_EQ(cpu().E2Prom().getNumSenha(25), hex("00 00 00 00"));

    EXPECT_TRUE(editor->CamposSenhasIncompletos());
    EXPECT_EQ(editor->subPagina(), 1); // the passwords come to the front
    ASSERT_TRUE(TBalaoAviso::atual());
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), senha(24));
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Senha deve ter 4 dígitos!");
    EXPECT_EQ(TBalaoAviso::atual()->duracao(), 3000);
    EXPECT_TRUE(senha(24)->hasFocus());
    relogio.avancar(3000);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TBalaoAviso::atual(), nullptr);

    digita(nome("edtSenhaRamal", 24), "5678");
    EXPECT_FALSE(editor->CamposSenhasIncompletos());
}

TEST_F(PaginasRamal, ChefeSecretaria)
{
    menu(2);
    EXPECT_EQ(itens(chefe(20)).mid(0, 3), QStringList({"", "201", "202"})); // not itself
    EXPECT_EQ(chefe(20)->currentText(), ""); // FF: none
    EXPECT_EQ(w<QGroupBox>("gbChefeSecRamal021")->title(), "Ramal 201");

    escolhe(20, "201");
    // 201 was chosen as a secretary: it cannot choose one itself.
    EXPECT_FALSE(chefe(21)->isEnabled());
    EXPECT_TRUE(chefe(22)->isEnabled());
    // 200 has a secretary now: the others no longer offer it.
    for (int r = 21; r < 32; ++r)
        EXPECT_FALSE(itens(chefe(r)).contains("200")) << r;

    menu(1); // leaving commits
    auto& e2 = cpu().E2Prom();
    EXPECT_EQ(e2.getNumChefeSecretaria(20), hex("15"));
    EXPECT_EQ(e2.getNumChefeSecretaria(22), hex("FF"));
    EXPECT_EQ(e2.getBloqAcessoDiretoChefe(21), hex("00"));
    for (int r : {20, 22, 31})
        EXPECT_EQ(e2.getBloqAcessoDiretoChefe(r), hex("01")) << r;

    // Back on the page the stored pair shows again; clearing it offers 200 again.
    menu(2);
    EXPECT_EQ(chefe(20)->currentText(), "201");
    EXPECT_FALSE(chefe(21)->isEnabled());
    escolhe(20, "");
    EXPECT_TRUE(chefe(21)->isEnabled());
    EXPECT_EQ(itens(chefe(22)).at(1), "200");
    EXPECT_TRUE(itens(chefe(31)).contains("200"));
}

TEST_F(PaginasRamal, AcessoDiretoAoChefeSoConectado)
{
    auto& e2 = cpu().E2Prom();
    menu(2);
    escolhe(22, "203");
    shell.ligado = false;
    menu(1);
    EXPECT_EQ(e2.getNumChefeSecretaria(22), hex("17"));
    EXPECT_EQ(e2.getBloqAcessoDiretoChefe(23), hex("00")); // untouched zero memory
    EXPECT_EQ(e2.getBloqAcessoDiretoChefe(20), hex("00"));
}

TEST_F(PaginasRamal, ChecagensDaPaginaIndividual)
{
    // The individual extension page's fields, by their names.
    TPaginaPabx* individual = editor->pagina(0, 21);
    auto* edtFlex = new QLineEdit(individual);
    edtFlex->setObjectName("edtFlexRamalInd");
    auto* edtSenha = new QLineEdit(individual);
    edtSenha->setObjectName("edtSenhaRamalInd");
    auto* cb = new QComboBox(individual);
    cb->setObjectName("cbNumFisicoRamalIndividual");
    cb->addItems({"20", "21", "22"});
    cb->setCurrentText("22");
    editor->ramalIndividualAnterior = 22; // the page shows 22

    struct Caso { const char* texto; bool problema; const char* balao; };
    for (const Caso& c : {Caso{"", false, ""}, Caso{"202", false, ""}, Caso{"555", false, ""},
                          Caso{"203", true, "Número flexível já existe!"},
                          Caso{"00", true, "Não é permitido programar número igual a zero!"}}) {
        edtFlex->setText(c.texto);
        edtFlex->setProperty("balao", QVariant());
        editor->mostraPagina(0, 0);
        EXPECT_EQ(editor->numsFlexiveisRepetidos_daProgIndividual(), c.problema) << c.texto;
        EXPECT_EQ(balao(edtFlex), c.balao) << c.texto;
        EXPECT_EQ(editor->subPagina(), c.problema ? 21 : 0) << c.texto;
    }
    edtSenha->setText("12");
    editor->mostraPagina(0, 0);
    EXPECT_TRUE(editor->CamposSenhasIncompletos());
    EXPECT_EQ(editor->subPagina(), 21);
    EXPECT_EQ(balao(edtSenha), "Senha deve ter 4 dígitos!");
}

TEST_F(PaginasRamal, ListasDeRamaisComecamVazias)
{
    QComboBox* cb = chefe(25);
    editor->atualizaListasRamaisCombos();
    QStringList esperado = {""};
    for (int n = 200; n < 212; ++n)
        esperado << QString::number(n);
    EXPECT_EQ(itens(cb), esperado);
}

TEST_F(PaginasRamal, NumerosIguaisComoArmazenadosNaoSaemDaPagina)
{
    // Typed differently, stored the same: "0201" and "201" are 00 02 00 01; an
    // empty row stores its physical number.
    struct Caso { QList<QPair<int, const char*>> campos; int alvo; };
    const Caso casos[] = {{{{20, "0201"}, {21, "201"}}, 20}, {{{23, ""}, {24, "23"}}, 24}};
    for (const Caso& c : casos) {
        menu(0);
        for (const auto& [ramal, texto] : c.campos)
            digita(nome("edtFlexRamal", ramal), texto);
        const QByteArray antes = cpu().E2Prom().getMatrizProg();
        menu(26); // a trunk page: leaving the numbering page is checked all the same
        EXPECT_EQ(editor->paginaPrincipal(), 0) << c.alvo;
        EXPECT_EQ(editor->subPagina(), 0) << c.alvo;
        EXPECT_EQ(cpu().E2Prom().getMatrizProg(), antes) << c.alvo;
        ASSERT_TRUE(TBalaoAviso::atual());
        EXPECT_EQ(TBalaoAviso::atual()->alvo(), flex(c.alvo));
        EXPECT_EQ(TBalaoAviso::atual()->texto(), "Número flexível já existe!");
        for (const auto& [ramal, texto] : c.campos)
            digita(nome("edtFlexRamal", ramal), QString::number(180 + ramal));
    }
    menu(26);
    EXPECT_EQ(editor->paginaPrincipal(), 1);
    EXPECT_EQ(cpu().E2Prom().getNumFlexivel(24), hex("00 02 00 04"));
}

TEST_F(PaginasRamal, LegendaDeCadaLinhaPeloSeuRamal)
{
    // A repeated number committed anyway (the whole send commits before it
    // checks) leaves 21 out of the list; rows still show their own numbers.
    menu(0);
    digita(nome("edtFlexRamal", 21), "200");
    editor->atualizaMatriz(0, 0);
    EXPECT_EQ(editor->retornaNumFisicoCorrespondente("200"), 20);
    editor->atualizaCampos(0, 1);
    EXPECT_EQ(w<QGroupBox>("gbSenhaRamal021")->title(), "Ramal 200");
    EXPECT_EQ(w<QGroupBox>("gbSenhaRamal022")->title(), "Ramal 202");
    EXPECT_EQ(w<QGroupBox>("gbSenhaRamal031")->title(), "Ramal 211");
}

// A page's rows are made when it first shows, not with the editor; made then,
// they show the image as it is at that moment when every page was refreshed
// meanwhile, and what they would have shown untouched when none was (offline).
TEST_F(EditorPabx, LinhasFeitasQuandoAPaginaApareceComAImagemDeEntao)
{
    abreOffline();
    auto& e2 = cpu().E2Prom();
    auto linha = [this](const char* nome) { return editor->findChild<QLineEdit*>(QLatin1String(nome)); };
    EXPECT_FALSE(linha("edtSenhaRamal022"));
    EXPECT_FALSE(linha("edtHotlineRamal022"));

    // "Abrir" refreshes every page; a page not shown yet is filled when it is, from the image as it is then.
    e2.setNumSenha(22, hex("01 01 01 01"));
    e2.setNumHotline(22, hex("01 02") + QByteArray(17, '\xFF'));
    editor->atualizaTodosCamposProgramacao();
    EXPECT_FALSE(linha("edtSenhaRamal022"));
    e2.setNumSenha(22, hex("04 03 02 01"));
    menu(1);
    ASSERT_TRUE(linha("edtSenhaRamal022"));
    EXPECT_EQ(linha("edtSenhaRamal022")->text(), "4321");
    // Left untouched, the page writes back what the image holds.
    menu(9);
    EXPECT_EQ(e2.getNumSenha(22), hex("04 03 02 01"));
    ASSERT_TRUE(linha("edtHotlineRamal022"));
    EXPECT_EQ(linha("edtHotlineRamal022")->text(), "12");
}

TEST_F(EditorPabx, OfflineTrocaRecusadaAvisaEGuardaAsEdicoes)
{
    abreOffline();
    menu(0);
    digita("edtFlexRamal021", "20"); // the empty row of 20 stands for 20
    menu(1);
    EXPECT_EQ(editor->subPagina(), 0);
    ASSERT_TRUE(TBalaoAviso::atual());
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), w<QLineEdit>("edtFlexRamal021"));
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Número flexível já existe!");
    EXPECT_EQ(w<QLineEdit>("edtFlexRamal021")->text(), "20");
    digita("edtFlexRamal021", "300");
    menu(1);
    EXPECT_EQ(editor->subPagina(), 1);
    EXPECT_EQ(cpu().E2Prom().getNumFlexivel(21), hex("00 03 00 00"));
}

} // namespace
