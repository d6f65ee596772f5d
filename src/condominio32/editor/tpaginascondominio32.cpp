/*
 * Builds the condominium-32 editor's category, individual and general pages on the shared page
 * classes, binding each control to a field by parameter name. The category and individual pages
 * refresh from the image first. Then, when a doorman position is known, they cut that position's
 * category list down to Normal. The general page shows the doorman as the flexible number of its
 * physical position. On confirmation it looks the typed number up in the position list and writes
 * that entry's physical position as two bytes.
 */
#include "condominio32/editor/tpaginascondominio32.h"

#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "ui/paginas/tcamposdigitos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

namespace C = TConversoesCond32;

void restringeCategoriaPortaria(TLigacaoCampo* ligacao)
{
    // Does nothing without a binding, or when the bound control is not a combo box.
    auto* c = ligacao ? qobject_cast<QComboBox*>(ligacao->controle()) : nullptr;
    if (!c)
        return;
    // Only "2-Normal" may be chosen; a stored value that is not it stays shown
    // (and stored) until the user chooses Normal.
    const QString atual = c->currentText();
    const QString normal = C::itensCategoria().first();
    // Signals stay blocked while the list is rebuilt, so the clear and refill emit no change
    // signals.
    const QSignalBlocker b(c);
    c->clear();
    c->addItem(normal);
    if (atual != normal)
        c->addItem(atual);
    // The last item is selected: Normal when it was current, otherwise the stored value, e.g. a
    // current "X" gives the items Normal, X with X selected.
    c->setCurrentIndex(c->count() - 1);
}

// ---- category ------------------------------------------------------------------------

TPaginaCategoriaCond32::TPaginaCategoriaCond32(TContextoPagina& contexto, TPosicaoPortaria portaria)
    : TPaginaPorPosicao(contexto, QStringLiteral("tsConfigCategoria"), QStringLiteral("Configuração de categoria"),
                        QStringLiteral("scrlbxConfigCategoria"), QStringLiteral("gbConfigCategoria"), 170, 46)
    , fPortaria(std::move(portaria))
{
    auto* c = new QComboBox(modelo());
    c->setObjectName(QStringLiteral("cbbConfigCategoria"));
    c->addItems(C::itensCategoria());
    c->setGeometry(8, 18, 154, 22);
    defineCampo(QStringLiteral("cbbConfigCategoria"), "ConfigCategoria");
}

void TPaginaCategoriaCond32::atualizaCampos()
{
    TPaginaPorPosicao::atualizaCampos();
    // Without a doorman function, or when it gives a negative position, no list is restricted.
    const int q = fPortaria ? fPortaria() : -1;
    // Only the doorman's row is restricted, found through its position key.
    if (q >= 0)
        restringeCategoriaPortaria(fLigacoes.ligacao(TCampo::chavePosicao("ConfigCategoria", q)));
}

// ---- individual ------------------------------------------------------------------------

TPaginaIndividualCond32::TPaginaIndividualCond32(TContextoPagina& contexto, TPosicaoPortaria portaria)
    : TPaginaIndividualPorPosicao(contexto, QStringLiteral("tsIndividual"), QStringLiteral("Configurações individual de ramal"))
    , fPortaria(std::move(portaria))
{
    auto* id = new QGroupBox(QStringLiteral(" Identificação "), this);
    id->setObjectName(QStringLiteral("gbIdentificacao"));
    id->setGeometry(20, 50, 360, 92);
    auto* l1 = new QLabel(QStringLiteral("Número físico:"), id);
    l1->setGeometry(12, 24, 150, 22);
    escolha()->setParent(id);
    escolha()->setGeometry(170, 24, 170, 22);
    auto* l2 = new QLabel(QStringLiteral("Número flexível:"), id);
    l2->setGeometry(12, 58, 150, 22);
    fFlexivel = campoDigitos(id, QStringLiteral("edtFlexRamalIndividual"), 6);
    fFlexivel->setGeometry(170, 58, 170, 22);

    auto* gs = new QGroupBox(QStringLiteral(" Senha "), this);
    gs->setObjectName(QStringLiteral("gbSenhaIndividual"));
    gs->setGeometry(400, 50, 180, 56);
    fSenha = campoDigitos(gs, QStringLiteral("edtNumSenhaRamalIndividual"), 4);
    fSenha->setGeometry(12, 24, 150, 22);
    // The password group is built and bound below, but stays hidden.
    gs->hide();

    auto* cat = new QGroupBox(QStringLiteral(" Categoria "), this);
    cat->setObjectName(QStringLiteral("gbCategoriaIndividual"));
    cat->setGeometry(20, 152, 360, 56);
    fCategoria = new QComboBox(cat);
    fCategoria->setObjectName(QStringLiteral("cbbCategoriaRamalIndividual"));
    fCategoria->addItems(C::itensCategoria());
    fCategoria->setGeometry(12, 24, 170, 22);

    auto* fl = new QGroupBox(QStringLiteral(" Tempo de flash "), this);
    fl->setObjectName(QStringLiteral("gbTempoFlashIndividual"));
    fl->setGeometry(20, 218, 360, 56);
    fFlash = campoDigitos(fl, QStringLiteral("edtTempoFlashIndividual"), C::maxDigitosFlash);
    fFlash->setGeometry(12, 24, 60, 22);
    fSetas = ::setasFlash(fl, QStringLiteral("udTempoFlashIndividual"));
    fSetas->setGeometry(74, 24, 18, 22);
    auto* ms = new QLabel(QStringLiteral("milissegundos"), fl);
    ms->setGeometry(98, 24, 100, 22);

    adiciona("NumFlexivel", fFlexivel);
    adiciona("NumSenha", fSenha);
    fLigacaoCategoria = adiciona("ConfigCategoria", fCategoria);
    // The flash arrows are coupled only when the binding was made.
    if (TLigacaoCampo* l = adiciona("TempFlash", fFlash))
        l->acoplaSetas(fSetas);

    // The page writes what it shows as soon as a field is left or a list chosen.
    for (QLineEdit* e : {fFlexivel, fSenha, fFlash})
        connect(e, &QLineEdit::editingFinished, this, [this] { confirma(); });
    connect(fCategoria, &QComboBox::activated, this, [this] { confirma(); });
    // Each arrow step confirms at once, as leaving a field does.
    connect(fSetas, &QSpinBox::valueChanged, this, [this] { confirma(); });
}

void TPaginaIndividualCond32::atualizaCampos()
{
    TPaginaIndividualPorPosicao::atualizaCampos();
    const int q = fPortaria ? fPortaria() : -1;
    // A posicao() below 0 counts as 0, so with no position chosen the category is restricted only
    // when the doorman is position 0.
    if (q >= 0 && q == qMax(0, posicao()))
        restringeCategoriaPortaria(fLigacaoCategoria);
}

// ---- general ---------------------------------------------------------------------------

TPaginaGeralCond32::TPaginaGeralCond32(TContextoPagina& contexto, std::function<bool()> conectado)
    : TPaginaCampos(contexto, QStringLiteral("tsSistemaConfigGerais"), QStringLiteral("Configurações gerais"))
    , fConectado(std::move(conectado))
    , fSenhaSistema(this, 20, 50)
{

    auto* gp = new QGroupBox(QStringLiteral(" Ramal portaria "), this);
    gp->setObjectName(QStringLiteral("grpRamalPortaria"));
    gp->setGeometry(20, 152, 300, 56);
    fPortaria = campoDigitos(gp, QStringLiteral("edtNumPortaria"), 6);
    fPortaria->setGeometry(12, 24, 160, 22);
    // Leading zeros are stripped from the doorman number when editing ends.
    connect(fPortaria, &QLineEdit::editingFinished, this,
            [this] { fPortaria->setText(C::suprimeZerosEsquerda(fPortaria->text(), false)); });

    auto* gn = new QGroupBox(QStringLiteral(" Modo noturno portaria "), this);
    gn->setObjectName(QStringLiteral("grpNoturnoPortaria"));
    gn->setGeometry(20, 218, 300, 56);
    fNoturno = new QCheckBox(QStringLiteral("Ativado"), gn);
    fNoturno->setObjectName(QStringLiteral("chkNoturnoPortaria"));
    fNoturno->setGeometry(12, 24, 160, 22);

    // System parameters are bound with position -1.
    fLigacaoSenha = liga("SenhaRozavorovir", -1, fSenhaSistema.senha());
    liga("NoturnoPortaria", -1, fNoturno);
}

void TPaginaGeralCond32::atualizaCampos()
{
    TPaginaCampos::atualizaCampos();
    const QByteArray imagem = fContexto.imagem();
    // The stored doorman is a physical position. It shows as the flexible number of the first
    // matching entry in the context's list, or as empty when no entry matches or the match's
    // flexible number is empty or three 0xFF bytes.
    const std::optional<TCampo> campo = fContexto.campo("NumPortaria", -1);
    const int fisico = campo ? C::numFisicoPortaria(campo->de(imagem)) : -1;
    QString texto;
    if (fisico >= 0)
        for (const QString& e : fContexto.posicoes()) {
            const QByteArray flex = TEntradaRamal::flexivel(e);
            if (TEntradaRamal::numFisico(e) == fisico && !flex.isEmpty() && flex != QByteArray(3, char(0xFF))) {
                texto = C::textoFlexivel(flex);
                break;
            }
        }
    // The shown text and its bytes are remembered so atualizaMatRamalPortaria_sucesso can tell an
    // untouched field.
    fPortaria->setText(texto);
    fNumPortaria = C::flexivelParaBytes(texto);
    fPortariaMostrada = texto;
    fPortariaMostradaValida = true;
}

// NumPortaria has no bound control, so it is added by hand to the keys the page sends.
QStringList TPaginaGeralCond32::chavesEnviadas() const { return chaves() << QStringLiteral("NumPortaria"); }

QString TPaginaGeralCond32::senhaDigitada() const
{
    // While the password binding is unknown and unedited, the text comes from the image's bytes
    // rather than from the edit box.
    if (fLigacaoSenha && fLigacaoSenha->desconhecido() && !fLigacaoSenha->editado())
        return C::textoSenhaSistema(fLigacaoSenha->campo().de(fContexto.imagem()));
    return fSenhaSistema.senha()->text();
}

// Returns 0 when disconnected or when no entry has the typed number. It returns -1 when the list
// is empty, the text is unchanged, the field is missing, or after the write.
int TPaginaGeralCond32::atualizaMatRamalPortaria_sucesso()
{
    const QString texto = fPortaria->text();
    // fNumPortaria follows the typed text even when disconnected.
    fNumPortaria = C::flexivelParaBytes(texto);
    if (!fConectado())
        return 0;
    const QStringList lista = fContexto.posicoes();
    if (lista.isEmpty())
        return -1;
    // Untouched since it was shown: the doorman stays as the central has it.
    if (fPortariaMostradaValida && texto == fPortariaMostrada)
        return -1;
    // The empty number is three 0xFF bytes; in that case the first entry is taken and two 0xFF
    // bytes clear the doorman.
    const bool vazio = fNumPortaria == QByteArray(3, char(0xFF));
    for (const QString& e : lista) {
        // With a number, only the first entry whose flexible bytes equal it is used.
        if (!vazio && TEntradaRamal::flexivel(e) != fNumPortaria)
            continue;
        const std::optional<TCampo> campo = fContexto.campo("NumPortaria", -1);
        if (!campo)
            return -1;
        const int p = TEntradaRamal::numFisico(e);
        QByteArray bytes(2, char(0xFF));
        // The physical position is written high byte first, e.g. position 300 gives 0x01, 0x2C.
        if (!vazio) {
            bytes[0] = char((p >> 8) & 0xFF);
            bytes[1] = char(p & 0xFF);
        }
        gravaCampo("NumPortaria", -1, bytes);
        return -1;
    }
    return 0;
}
