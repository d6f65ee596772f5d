/*
 * Builds the individual extension page: one scroll area holding every setting of a single
 * extension, laid out in two columns of group boxes. Its methods move those settings between the
 * controls and the image. Choosing a physical number first commits the controls to the extension
 * last loaded, the editor's ramalIndividualAnterior. It then records the new choice, reloads the
 * controls from the image and marks them as shown, so a later commit writes only what the user
 * changed. Writing and reading reuse the conversions of the per-feature pages, and the
 * chief/secretary page is reached through the editor for the pair and its access flags.
 */
#include "pabx/editor/tpaginaramalindividual.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/tpaginacategoria.h"
#include "pabx/editor/tpaginachefesec.h"
#include "pabx/editor/tpaginadespertador.h"
#include "pabx/editor/tpaginadesvio.h"
#include "pabx/editor/tpaginaflash.h"
#include "pabx/editor/tpaginagrupo.h"
#include "pabx/editor/tpaginanumflexivel.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>

using S = TServicosRamalPabx;

namespace {
// x of the left and right columns and the width both share; the right column ends at 390 + 370 =
// 760.
constexpr int coluna1 = 8, coluna2 = 390, larguraGrupo = 370;
// Every field starts at xCampo, after its 124-wide label at x 12; larguraCampo is the width of
// wide fields and combos.
constexpr int xCampo = 140, larguraCampo = 220;
} // namespace

TPaginaRamalIndividual::TPaginaRamalIndividual(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                               QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrRamalIndividual"));

    QGroupBox* gb = grupo("gbIdentificacaoRamalIndividual", "Identificação", coluna1, 8, larguraGrupo, 96);
    auto* lbl = new QLabel(QStringLiteral("Num. físico:"), gb);
    lbl->setGeometry(12, 28, 120, 24);
    fNumFisico = new QComboBox(gb);
    fNumFisico->setObjectName(QStringLiteral("cbNumFisicoRamalIndividual"));
    fNumFisico->setGeometry(xCampo, 26, 100, 26);
    // QComboBox::activated fires only on the user's choice, so filling or selecting the combo in
    // code never triggers a commit.
    connect(fNumFisico, &QComboBox::activated, this, [this] { cbNumFisicoRamalIndividualClick(); });
    fFlex = campo(gb, "edtFlexRamalInd", "Num. flexível:", 60, 4);

    gb = grupo("gbConfigGeraisRamalIndividual", "Configurações gerais", coluna1, 112, larguraGrupo, 128);
    fSenha = campo(gb, "edtSenhaRamalInd", "Senha:", 26, 4);
    lbl = new QLabel(QStringLiteral("Tempo de flash:"), gb);
    lbl->setGeometry(12, 62, 120, 24);
    const TPaginaFlash::TCampoFlash flash =
        TPaginaFlash::criaCampoFlash(gb, QStringLiteral("spnFlashRamalInd"), QStringLiteral("udFlashRamalInd"));
    fFlash = flash.campo;
    fSetasFlash = flash.setas;
    fFlash->setGeometry(xCampo, 60, 72, 26);
    fSetasFlash->setGeometry(xCampo + 72, 60, 18, 26);
    // Leaving the text field hands it to TPaginaFlash's exit handler, the same one the flash page
    // uses.
    connect(fFlash, &QLineEdit::editingFinished, this, [this] { TPaginaFlash::spnFlashRamalExit(fFlash); });
    // The arrows only rewrite the text field with the adjusted value; fFlash's text, not the spin
    // box, is what gravaTempoFlash receives.
    connect(fSetasFlash, &QSpinBox::valueChanged, this, [this](int v) {
        fFlash->setText(QString::number(TServicosRamalPabx::ajustaTempoFlash(QString::number(v))));
    });
    lbl = new QLabel(QStringLiteral("milissegundos"), gb);
    lbl->setGeometry(xCampo + 98, 62, 110, 24);
    lbl = new QLabel(QStringLiteral("Grupo:"), gb);
    lbl->setGeometry(12, 94, 120, 24);
    fGrupo = new QComboBox(gb);
    fGrupo->setObjectName(QStringLiteral("cbGrupoRamalInd"));
    fGrupo->addItems(TPaginaGrupo::itens);
    fGrupo->setGeometry(xCampo, 92, 100, 26);

    gb = grupo("GroupBox8", "Chefe/Secretária", coluna1, 248, larguraGrupo, 64);
    lbl = new QLabel(QStringLiteral("Ramal secretária:"), gb);
    lbl->setGeometry(12, 28, 120, 24);
    fChefeSec = new QComboBox(gb);
    fChefeSec->setObjectName(QStringLiteral("cbChefSecRamalInd"));
    fChefeSec->setGeometry(xCampo, 26, 100, 26);
    // Every selection change rebuilds the secretary list; the rebuild blocks this combo's signals,
    // so it does not re-enter itself.
    connect(fChefeSec, &QComboBox::currentIndexChanged, this, [this] { cbChefSecRamalIndChange(); });

    gb = grupo("grpBoxDesvioInd", "Desvio", coluna1, 320, larguraGrupo, 96);
    fDestino = campo(gb, "edtNumDestinoRamalInd", "Número de destino:", 26, S::larguraNumero);
    lbl = new QLabel(QStringLiteral("Opções de desvio:"), gb);
    lbl->setGeometry(12, 62, 120, 24);
    fOpcDesvio = new QComboBox(gb);
    fOpcDesvio->setObjectName(QStringLiteral("cbOpcDesvioInd"));
    fOpcDesvio->addItems(TPaginaDesvio::opcoes);
    fOpcDesvio->setGeometry(xCampo, 60, larguraCampo, 26);
    connect(fOpcDesvio, &QComboBox::currentIndexChanged, this,
            [this] { TPaginaDesvio::habilitaNumDestinoDesvio(fDestino, fOpcDesvio); });
    // Run once here so the destination field's state matches the option the combo starts on.
    TPaginaDesvio::habilitaNumDestinoDesvio(fDestino, fOpcDesvio);

    gb = grupo("GroupBox10", "Despertador", coluna1, 424, larguraGrupo, 96);
    lbl = new QLabel(QStringLiteral("Horário:"), gb);
    lbl->setGeometry(12, 28, 120, 24);
    fHorario = TPaginaDespertador::criaHorario(gb, QStringLiteral("dtHorarioRamalInd"));
    fHorario->setGeometry(xCampo, 26, 90, 26);
    lbl = new QLabel(QStringLiteral("Opções de despertar:"), gb);
    lbl->setGeometry(12, 62, 128, 24);
    fOpcDespertador = new QComboBox(gb);
    fOpcDespertador->setObjectName(QStringLiteral("cbOpcoesDespertadorRamalInd"));
    fOpcDespertador->addItems(TPaginaDespertador::opcoes);
    fOpcDespertador->setGeometry(xCampo, 60, larguraCampo, 26);

    gb = grupo("GroupBox12", "Hotline", coluna2, 8, larguraGrupo, 64);
    fHotline = campo(gb, "edtHotlineRamalInd", "Número de destino:", 26, S::larguraNumero);
    TFiltrosTeclasPabx::aplica(fHotline, TFiltroTeclasPabx::DigitosAsterisco);

    gb = grupo("gbCategoriaRamalInd", "Categoria", coluna2, 80, larguraGrupo, 128);
    lbl = new QLabel(QStringLiteral("Tabelas para semi privilegiado:"), gb);
    lbl->setGeometry(12, 24, 300, 22);
    for (int t = 1; t <= 6; ++t) {
        auto* chk = new QCheckBox(QStringLiteral("Tabela %1").arg(t), gb);
        chk->setObjectName(QStringLiteral("CheckBox%1").arg(12 + t));
        TCloneComponente::setTag(chk, t);
        // Three boxes per row: table 4 has (t - 1) % 3 = 0 and (t - 1) / 3 = 1, giving x 12 and y
        // 70. The tag t is the table number, read back as index t - 1.
        chk->setGeometry(12 + ((t - 1) % 3) * 96, 46 + ((t - 1) / 3) * 24, 92, 22);
        fTabelas << chk;
        connect(chk, &QCheckBox::clicked, this, [this, chk] {
            TPaginaCategoria::chkSemiPrivTabela01Click(fEditor, chk, fCategoria, fTabelas);
        });
    }
    fCategoria = new QComboBox(gb);
    fCategoria->setObjectName(QStringLiteral("ComboBox3"));
    fCategoria->addItems({QStringLiteral("Restrito"), QStringLiteral("Privilegiado"), QStringLiteral("Semi privilegiado")});
    fCategoria->setGeometry(12, 96, larguraCampo, 26);
    fCategoria->setCurrentIndex(S::SemiPrivilegiado);
    connect(fCategoria, &QComboBox::currentIndexChanged, this,
            [this] { TPaginaCategoria::habilitaTabelasCategoria(fCategoria, fTabelas); });
    // The combo starts on semi-privileged, and this call sets the table boxes to match before any
    // extension is loaded.
    TPaginaCategoria::habilitaTabelasCategoria(fCategoria, fTabelas);

    gb = grupo("GroupBox11", "Ativar", coluna2, 216, larguraGrupo, 136);
    int i = 0;
    for (const TChaveRamalPabx& c : TChavesRamalPabx::chaves()) {
        auto* chk = new QCheckBox(QString::fromUtf8(c.legendaIndividual), gb);
        chk->setObjectName(QLatin1String(c.caixaIndividual));
        // Two boxes per row: the fourth key (i = 3) lands at x 192, y 52. fChaves keeps the order
        // of chaves(), which writing and loading rely on by index.
        chk->setGeometry(12 + (i % 2) * 180, 26 + (i / 2) * 26, 176, 24);
        fChaves << chk;
        ++i;
    }

    gb = grupo("gbAgendaParticularRamalInd", "Agenda particular", coluna2, 360, larguraGrupo, 286);
    for (int k = 0; k < S::qtdeContatos; ++k) {
        const QByteArray nome = QStringLiteral("Edit%1").arg(k + 1).toLatin1();
        const QByteArray rotulo = QStringLiteral("Contato %1:").arg(k + 1).toUtf8();
        QLineEdit* e = campo(gb, nome.constData(), rotulo.constData(), 24 + k * 28, S::larguraNumero);
        // The tag is the contact's position k, from 0 to qtdeContatos - 1.
        TCloneComponente::setTag(e, k);
        fContatos << e;
    }
    // Sized to enclose both columns: the right column ends at x 760 and the agenda box at y 360 +
    // 286 = 646.
    container()->resize(772, 660);
}

QGroupBox* TPaginaRamalIndividual::grupo(const char* nome, const char* titulo, int x, int y, int w, int h)
{
    auto* gb = new QGroupBox(QString::fromUtf8(titulo), container());
    gb->setObjectName(QLatin1String(nome));
    gb->setGeometry(x, y, w, h);
    return gb;
}

QLineEdit* TPaginaRamalIndividual::campo(QGroupBox* gb, const char* nome, const char* rotulo, int y, int maximo)
{
    auto* lbl = new QLabel(QString::fromUtf8(rotulo), gb);
    lbl->setGeometry(12, y + 2, 124, 24);
    auto* e = new QLineEdit(gb);
    e->setObjectName(QLatin1String(nome));
    // Fields of more than four characters get the wide width; a four-digit field such as the
    // password is 100 wide.
    e->setGeometry(xCampo, y, maximo > 4 ? larguraCampo : 100, 26);
    e->setMaxLength(maximo);
    TFiltrosTeclasPabx::aplica(e, TFiltroTeclasPabx::Digitos);
    return e;
}

// 0 when the combo has no text or the text is not a number; the loaders treat 0 as no extension.
int TPaginaRamalIndividual::portaEscolhida() const { return fNumFisico->currentText().toInt(); }

bool TPaginaRamalIndividual::eventFilter(QObject* o, QEvent* e)
{
    return TPaginaPabx::eventFilter(o, e);
}

void TPaginaRamalIndividual::atualizaMATramalIndividual()
{
    // The extension the controls stand for; what the user did not change
    // there keeps its bytes (confirmaEdicoes).
    if (fEditor.ramalIndividualAnterior != 0)
        lerDadosCamposRamalIndividualSetaMAT(fEditor.ramalIndividualAnterior);
}

void TPaginaRamalIndividual::derivaCampos(const TEdicaoImagem& novas)
{
    // Acts only when the commit edited some port's NumChefeSecretaria parameter, since the access
    // flags are derived from the pairs.
    auto* p = qobject_cast<TPaginaChefeSec*>(fEditor.pagina(0, 2));
    if (!p || !editaParametro(novas, "NumChefeSecretaria"))
        return;
    // Snapshot first, so registraMudancas records as the user's edits exactly the bytes the flag
    // update changed.
    const QByteArray antes = imagem();
    p->atualizaAcessoDiretoChefe();
    registraMudancas(antes);
}

void TPaginaRamalIndividual::lerDadosCamposRamalIndividualSetaMAT(int ramal)
{
    TCpuPabx& cpu = fEditor.cpu();
    TE2PromPabx& e2 = cpu.E2Prom();
    // Written through page 0, so the stored number also re-enters EndFlexivelRamais when
    // gravaNumFlexivel returns one.
    if (auto* p = qobject_cast<TPaginaNumFlexivel*>(fEditor.pagina(0, 0)))
        p->gravaNumFlexivel(ramal, fFlex);
    TConversoesRamalPabx::gravaSenha(e2, ramal, fSenha->text());
    if (auto* p = qobject_cast<TPaginaChefeSec*>(fEditor.pagina(0, 2))) {
        p->gravaChefeSecretaria(ramal, fChefeSec);
        // The pair is written before the access flags are recomputed from it.
        p->atualizaAcessoDiretoChefe();
    }
    // A combo with no selection (index -1) leaves the stored category untouched.
    if (fCategoria->currentIndex() >= 0) {
        S::TTabelas t{};
        for (QCheckBox* c : std::as_const(fTabelas))
            t[TCloneComponente::tag(c) - 1] = c->isChecked();
        S::gravaCategoria(e2, ramal, S::categoriaParaByte(fCategoria->currentIndex()), t);
    }
    // Reads EndFlexivelRamais after gravaNumFlexivel above may have updated it with this
    // extension's number.
    S::gravaNumDesvio(e2, ramal, fDestino->text(), cpu.EndFlexivelRamais());
    S::gravaConfigDesvio(e2, ramal, fOpcDesvio->currentIndex());
    S::gravaTempoFlash(e2, ramal, fFlash->text());
    S::gravaDespertador(e2, ramal, {fOpcDespertador->currentIndex(), fHorario->time().hour(), fHorario->time().minute()});
    S::gravaGrupo(e2, ramal, fGrupo->currentIndex());
    S::gravaHotline(e2, ramal, fHotline->text());
    QStringList contatos;
    for (QLineEdit* e : std::as_const(fContatos))
        contatos << e->text();
    S::gravaAgendaParticular(e2, ramal, contatos);
    const auto chaves = TChavesRamalPabx::chaves();
    for (int i = 0; i < fChaves.size(); ++i)
        TChavesRamalPabx::grava(e2, chaves[i], ramal, fChaves.at(i)->isChecked());
}

void TPaginaRamalIndividual::atualizaCamposRamalIndividual()
{
    const int ramal = portaEscolhida();
    // With no physical number chosen, the controls keep whatever they showed.
    if (ramal == 0)
        return;
    TCpuPabx& cpu = fEditor.cpu();
    const TE2PromPabx& e2 = cpu.E2Prom();
    fFlex->setText(TConversoesRamalPabx::leNumFlexivel(e2, ramal));
    fSenha->setText(TConversoesRamalPabx::leSenha(e2, ramal));
    if (auto* p = qobject_cast<TPaginaChefeSec*>(fEditor.pagina(0, 2)))
        p->carregaChefeSecretaria(fChefeSec, ramal, fFlex->text());
    // Rebuilds the secretary list after the pair is loaded, so it follows the extension just
    // chosen.
    cbChefSecRamalIndChange();

    // Held false while the table boxes and category are set from the image, and set back to true
    // once they are.
    fEditor.fPermiteTestarChecksCategoriaRamal = false;
    const S::TCategoriaRamal c = S::carregaCategoria(e2, ramal);
    bool alguma = false;
    for (QCheckBox* caixa : std::as_const(fTabelas)) {
        const bool marcada = c.tabelas[TCloneComponente::tag(caixa) - 1];
        caixa->setChecked(marcada);
        alguma = alguma || marcada;
    }
    {
        // Blocked so habilitaTabelasCategoria does not run; the boxes are enabled below from the
        // loaded tables instead.
        const QSignalBlocker bloqueio(fCategoria);
        fCategoria->setCurrentIndex(c.item);
    }
    for (QCheckBox* caixa : std::as_const(fTabelas))
        caixa->setEnabled(alguma);
    fEditor.fPermiteTestarChecksCategoriaRamal = true;

    fDestino->setText(S::retornaNumDesvio(e2, ramal, cpu.EndFlexivelRamais()));
    {
        // Blocked so the change handler does not run; the destination field is updated explicitly
        // just after.
        const QSignalBlocker bloqueio(fOpcDesvio);
        fOpcDesvio->setCurrentIndex(S::retornaOpcaoDesvio(e2, ramal));
    }
    TPaginaDesvio::habilitaNumDestinoDesvio(fDestino, fOpcDesvio, false);

    fFlash->setText(QString::number(S::retornaTempoFlash(e2, ramal)));
    {
        // Blocked so valueChanged does not rewrite fFlash through ajustaTempoFlash after the text
        // was set.
        const QSignalBlocker b(fSetasFlash);
        fSetasFlash->setValue(S::retornaTempoFlash(e2, ramal));
    }
    const S::TDespertador d = S::carregaDespertador(e2, ramal);
    fOpcDespertador->setCurrentIndex(d.opcao);
    // Clamped so a stored hour or minute out of range still gives a valid time: hour 25 shows as
    // 23.
    fHorario->setTime(QTime(qBound(0, d.hora, 23), qBound(0, d.minuto, 59)));
    fGrupo->setCurrentIndex(S::carregaGrupo(e2, ramal));
    fHotline->setText(S::carregaHotline(e2, ramal));
    const QStringList contatos = S::carregaAgendaParticular(e2, ramal);
    // value(k) yields an empty string when the image returns fewer contacts than there are fields.
    for (int k = 0; k < fContatos.size(); ++k)
        fContatos.at(k)->setText(contatos.value(k));
    const auto chaves = TChavesRamalPabx::chaves();
    for (int i = 0; i < fChaves.size(); ++i)
        fChaves.at(i)->setChecked(TChavesRamalPabx::carrega(e2, chaves[i], ramal));
}

void TPaginaRamalIndividual::cbNumFisicoRamalIndividualClick()
{
    // Commits before ramalIndividualAnterior changes; the old number must still be in place for
    // the edits to reach the extension the controls showed.
    confirmaEdicoes();
    fEditor.ramalIndividualAnterior = quint8(portaEscolhida());
    atualizaCamposRamalIndividual();
    // Marked after loading, so the untouched state compared at the next commit belongs to the new
    // extension.
    marcaMostrado();
}

void TPaginaRamalIndividual::cbChefSecRamalIndChange()
{
    // Extensions that have a secretary cannot be one; those without are offered.
    TCpuPabx& cpu = fEditor.cpu();
    const QStringList& flex = cpu.EndFlexivelRamais();
    const QString escolhido = fChefeSec->currentText();
    // Blocked so the removals and insertions below do not re-enter this method through
    // currentIndexChanged.
    const QSignalBlocker bloqueio(fChefeSec);
    for (int i = 0; i < flex.size(); ++i) {
        const QString chefe = TNumeracaoPabx::retornaNumFlexivel(flex.at(i));
        const int fisico = TNumeracaoPabx::retornaNumFisico(flex.at(i)).toInt();
        const int s = TConversoesRamalPabx::leChefeSecretaria(cpu.E2Prom(), fisico);
        const QString sec = s ? TNumeracaoPabx::retornaNumFlexivelCorrespondente(flex, s) : QString();
        // chefe is the entry's flexible number and sec is the flexible number of its secretary. An
        // extension with a secretary other than itself is removed; index 0 is never removed.
        if (chefe != sec && !sec.isEmpty()) {
            const int k = fChefeSec->findText(chefe);
            if (k > 0)
                fChefeSec->removeItem(k);
        } else if (sec.isEmpty() && fChefeSec->findText(chefe) < 0 && chefe != fFlex->text()) {
            // Insertion at i + 1 keeps the list's order while the combo is long enough; the last
            // entry, or a shorter combo, appends instead.
            if (i < flex.size() - 1 && i + 1 <= fChefeSec->count())
                fChefeSec->insertItem(i + 1, chefe);
            else
                fChefeSec->addItem(chefe);
        }
    }
    const int k = fChefeSec->findText(escolhido);
    // The previous choice is restored; if it was removed or was entry 0, entry 0 is selected.
    fChefeSec->setCurrentIndex(k > 0 ? k : 0);
}

bool TPaginaRamalIndividual::programadoDesvioEsemTelefone_indiv()
{
    // Refused only when the destination is empty and the chosen forwarding option needs one.
    if (!fDestino->text().isEmpty() || !S::opcaoPedeDestino(fOpcDesvio->currentIndex()))
        return false;
    fEditor.mostraPagina(0, definicao().sub);
    fEditor.balao(fDestino, TPaginaDesvio::textoSemDestino);
    return true;
}
