// Values the PABX pages cannot show are kept, only what the user changed is
// written, and what was changed counts as an unsent edit.
#include "apoio_editor.h"

#include "modelos/tregistromodelos.h"
#include "pabx/modelo/tregistropabx.h"
#include "pabx/editor/tpaginatabelas.h"
#include "pabx/paginas/ttabelapaginaspabx.h"
#include "pabx/paginas/ttabelamemoriapabx.h"
#include "pabx/te2prompabx.h"

#include <QDir>
#include <QFile>

#include <QCheckBox>
#include <QSpinBox>

namespace {

QByteArray ff(int n) { return QByteArray(n, char(0xFF)); }
using I = TIdParametroPabx;

// The first address where two images differ, or -1.
int primeiraDiferenca(const QByteArray& a, const QByteArray& b)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : int(qMin(a.size(), b.size()));
}

class CamposPabx : public EditorPabx
{
protected:
    // The field `id` of `porta` begins with `inicio` (the rest as it is).
    void poe(I id, int porta, const QByteArray& inicio)
    {
        QByteArray v = cpu().E2Prom().getParametro(id, porta);
        v.replace(0, inicio.size(), inicio);
        cpu().E2Prom().setParametro(id, porta, v);
    }
    QByteArray imagem() { return cpu().E2Prom().getMatrizProg(); }
    // Numbers 200..211 for extensions 20..31.
    void numera()
    {
        for (int r = 20; r < 32; ++r)
            cpu().E2Prom().setNumFlexivel(r, hex("0002") + char((r - 20) / 10) + char((r - 20) % 10));
    }
};

// Bytes outside every list, clamp and switch sense, on the pages that used to
// write them back: visiting every page untouched changes nothing.
TEST_F(CamposPabx, ValoresQueNenhumControleMostraFicamComoEstao)
{
    abreConectado(8, 4);
    numera();
    struct Caso { I id; int porta; const char* bytes; };
    const Caso casos[] = {
        {I::ConfigDecadicoDtmf, 1, "02"},         {I::BloqMoneySave, 2, "00"},
        {I::ConfigMoneySave, 2, "05"},            {I::ConfigCapacidade, 3, "02 00"},
        {I::ConfigControleAutoTrafego, 0, "07"},  {I::ConfigTipoAtendimentoGrupo, 0, "07 01 09"},
        {I::NumRingsAtendimentoAuto, 0, "00"},    {I::NumRingsTransbordoGeral, 0, "09"},
        {I::BloqFilaTransbordo, 0, "05"},         {I::BloqAtendimentoAutomatico, 4, "07"},
        {I::NumAgendaColetiva, 0, "2A 01 02 FF"}, {I::NumPrefixosProgramaveisTabela1, 0, "03 2A 01 02 FF"},
        {I::NumDesvio, 22, "1D FF FF"},           {I::ConfigDesvio, 23, "01 01 00 00"},
        {I::NumTempoFlash, 24, "05"},             {I::ConfigCategoria, 25, "07"},
    };
    for (const Caso& c : casos)
        poe(c.id, c.porta, hex(c.bytes));
    cpu().E2Prom().setNumDesvio(22, hex("1D") + ff(18));
    editor->atualizaTodosCamposProgramacao();
    const QByteArray antes = imagem();

    const TDefinicaoEditor& def = editor->definicaoEditor();
    for (const TMenuEditor& m : def.menus)
        for (const TItemMenuEditor& i : m.itens)
            if (i.tag >= 0 && i.tag != def.tagSalvar && i.tag != def.tagAbrir && editor->acaoMenu(i.tag)
                && !comandoDoEditor(i.tag))
                menu(i.tag);
    menu(0);
    const int d = primeiraDiferenca(imagem(), antes);
    EXPECT_EQ(d, -1) << "endereço " << d;
    EXPECT_TRUE(editor->pendentes().vazia()) << editor->pendentes().chaves().join(' ').toStdString();
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join('|').toStdString();

    // A diversion the list cannot name shows as unknown, not as another number.
    menu(4);
    EXPECT_EQ(w<QLineEdit>("edtNumDestinoRamal022")->placeholderText(), "desconhecido (1D FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF)");
    EXPECT_EQ(w<QComboBox>("cbOpcDesvio023")->currentText(), "desconhecido (01 01 00 00)");
    EXPECT_FALSE(editor->programadoDesvioEsemTelefone());
}

// One edit on a page that writes every control changes that field only, and
// becomes an unsent edit.
TEST_F(CamposPabx, UmaEdicaoMudaSoSeuCampo)
{
    abreConectado(8, 4);
    numera();
    poe(I::ConfigCapacidade, 1, hex("02 00"));
    poe(I::ConfigCapacidade, 2, hex("00 01"));
    editor->atualizaTodosCamposProgramacao();
    const QByteArray antes = imagem();
    menu(26);
    auto* cb = w<QComboBox>("cbCapacidadeTronco002");
    ASSERT_TRUE(cb);
    cb->setCurrentIndex(0); // "Desabilitado"
    menu(0);
    const QByteArray depois = imagem();
    const int end = TE2PromPabx::getAddrParametro(I::ConfigCapacidade, 1);
    EXPECT_EQ(primeiraDiferenca(depois.left(end), antes.left(end)), -1);
    EXPECT_EQ(primeiraDiferenca(depois.mid(end + 2), antes.mid(end + 2)), -1);
    EXPECT_NE(depois.mid(end, 2), antes.mid(end, 2));
    EXPECT_EQ(editor->pendentes().chaves(), QStringList{"ConfigCapacidade[2]"});
    EXPECT_EQ(cpu().E2Prom().getConfigCapacidade(1), hex("02 00"));
}

// A number table edited in another row keeps the '*' of the row nobody touched.
TEST_F(CamposPabx, AsteriscoDaTabelaSobreviveAEdicaoDeOutraLinha)
{
    abreConectado(8, 4);
    numera();
    const QByteArray linha0 = hex("2A 01 02") + ff(16);
    cpu().E2Prom().setNumAgendaColetiva(linha0 + ff(1710 - 19));
    editor->atualizaTodosCamposProgramacao();
    menu(37);
    auto* p = qobject_cast<TPaginaTabelaNumeros*>(editor->pagina(2, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->grade()->tabela()->valor(0, "telefone"), "*12");
    p->grade()->tabela()->setLinhaAtual(1);
    p->grade()->mostraLinha();
    auto* tel = qobject_cast<QLineEdit*>(p->grade()->controle("telefone"));
    ASSERT_TRUE(tel);
    QTest::keyClicks(tel, "55");
    menu(0);
    const QByteArray agenda = cpu().E2Prom().getNumAgendaColetiva();
    EXPECT_EQ(agenda.left(19), linha0);
    EXPECT_EQ(agenda.mid(19, 19), hex("05 05") + ff(17));
}

// Off line the individual pages stand for the port they offer: what is typed
// there is written, by a page switch and by "Salvar" alike.
TEST_F(CamposPabx, PaginasIndividuaisOfflineGravamOQueFoiDigitado)
{
    abreOffline();
    auto& e2 = cpu().E2Prom();
    e2.setNumHotline(20, hex("01 02") + ff(17));
    const QByteArray antes = imagem();
    menu(21);
    digita("edtSenhaRamalInd", "4321");
    menu(0);
    EXPECT_EQ(e2.getNumSenha(20), hex("04 03 02 01"));
    // Nothing else of extension 20 changed (its hotline was never shown).
    EXPECT_EQ(e2.getNumHotline(20), hex("01 02") + ff(17));
    EXPECT_TRUE(editor->pendentes().contem("NumSenha[20]"));

    // The trunk page through "Salvar" (the commit before saving).
    menu(36);
    w<QComboBox>("cbDiscagemExternaTroncoInd")->setCurrentIndex(1); // "Decádico"
    QString salvo;
    editor->setDialogoSalvar([&](const QString&) { return salvo = QDir::temp().filePath("rz_pabx_ind.prg"); });
    editor->acaoMenu(TTabelaPaginasPabx::tagSalvar)->trigger();
    EXPECT_EQ(e2.getConfigDecadicoDtmf(1), hex("01"));
    QFile::remove(salvo);
    Q_UNUSED(antes);
}

// The comparison names an extension's rows as the pages do: by flexible number.
TEST_F(CamposPabx, ComparacaoPelosNumerosDasPaginas)
{
    abreConectado(12, 4);
    numera();
    editor->atualizaTodosCamposProgramacao();
    if (!TRegistroModelos::porModelo(tmPabx))
        registraPabx();
    const TDescritorModelo* d = TRegistroModelos::porModelo(tmPabx);
    ASSERT_TRUE(d && d->camposComparaveis);
    bool achou = false;
    for (const TCampoComparavel& c : d->camposComparaveis(0))
        if (c.chave == "NumSenha[23]") {
            achou = true;
            EXPECT_EQ(c.linha, "Ramal 203");
        }
    EXPECT_TRUE(achou);
}

// Edits of the pages count as unsent: closing asks before dropping them.
TEST_F(CamposPabx, FecharComEdicoesPergunta)
{
    abreOffline();
    menu(26);
    w<QComboBox>("cbCapacidadeTronco")->setCurrentIndex(2);
    notificador.escolhas = {3}; // "Cancelar"
    editor->close();
    ASSERT_EQ(notificador.perguntas.size(), 1);
    EXPECT_EQ(notificador.opcoesVistas, (QStringList{"Enviar", "Salvar", "Descartar", "Cancelar"}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->pendentes().contem("ConfigCapacidade[1]"));
    notificador.escolhas = {2}; // "Descartar"
    editor->close();
    EXPECT_EQ(notificador.perguntas.size(), 2);
    EXPECT_FALSE(editor && editor->isVisible());
}

} // namespace
