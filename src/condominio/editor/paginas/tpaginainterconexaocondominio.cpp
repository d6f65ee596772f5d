/*
 * Builds the interconnection page. It holds eight exit-route number fields bound to
 * TabelaNumRotaSaida, eight trunk lists for TabelaVinculoRotaSaida, and eight position checkboxes
 * forming a bit mask in VinculoElementoRota for the trunk chosen last. configura loads the trunk
 * names into every list and binds the route fields again. mostra reads the image into the lists,
 * keeping a value no list has as an extra marked item. confirma decides which slots must be sent,
 * records them in fSlotsTransferidos and writes the lists; choosing a trunk selects the slot whose
 * mask the checkboxes show, and each click rewrites that mask.
 */
#include "condominio/editor/paginas/tpaginainterconexaocondominio.h"

#include "condominio/tarmazembastidores.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tcpucondominio.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/paginas/tcamposdigitos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace C = TConversoesCondominio;

namespace {

// This label text means no trunk is selected; mostraPosicoes and confirmaElementos both test for
// it.
const QString semTronco = QStringLiteral("----");

} // namespace

TPaginaInterconexaoCondominio::TPaginaInterconexaoCondominio(TContextoPagina& contexto)
    : TPaginaCampos(contexto, QStringLiteral("tbsInterconexao"), QStringLiteral("Configurações de interconexão"))
{
    criaScroll(QStringLiteral("scrBoxInterconexao"));
    QWidget* c = container();
    auto* gbN = new QGroupBox(QStringLiteral("Tabela de números de rota de saída"), c);
    gbN->setObjectName(QStringLiteral("gbTabelaNumRotaSaida"));
    gbN->setGeometry(10, 8, 360, 160);
    auto* gbV = new QGroupBox(QStringLiteral("Tabela de vínculo de rota de saída"), c);
    gbV->setObjectName(QStringLiteral("gbTabelaVinculoRotaSaida"));
    gbV->setGeometry(390, 8, 360, 160);
    // Both tables share this layout of two columns of four, and the tag is the slot number 0..7.
    for (int i = 0; i < 8; ++i) {
        const int x = 10 + (i / 4) * 175, y = 24 + (i % 4) * 32;
        auto* l = new QLabel(QString::number(i + 1), gbN);
        l->setGeometry(x, y, 16, 22);
        QLineEdit* e = campoDigitos(gbN, QStringLiteral("edtRotaSaida%1").arg(i + 1), 2);
        e->setGeometry(x + 20, y, 120, 22);
        TCloneComponente::setTag(e, i);
        fRotas << e;
        auto* lv = new QLabel(QString::number(i + 1), gbV);
        lv->setGeometry(x, y, 16, 22);
        auto* cb = new QComboBox(gbV);
        cb->setObjectName(QStringLiteral("cmbBoxVinculo%1RotaSaida").arg(i + 1));
        cb->setGeometry(x + 20, y, 120, 22);
        TCloneComponente::setTag(cb, i);
        connect(cb, &QComboBox::activated, this, [this, cb] { vinculoEscolhido(cb); });
        fVinculos << cb;
    }
    auto* gbP = new QGroupBox(QStringLiteral("Posição da tabela de números de rota de saída"), c);
    gbP->setObjectName(QStringLiteral("gbPosicaoTabelaRotaSaida"));
    gbP->setGeometry(10, 176, 740, 90);
    auto* lt = new QLabel(QStringLiteral("Para o tronco:"), gbP);
    lt->setGeometry(10, 24, 100, 22);
    fLblRamalSelecionado = new QLabel(semTronco, gbP);
    fLblRamalSelecionado->setObjectName(QStringLiteral("lblRamalSelecionado"));
    fLblRamalSelecionado->setGeometry(112, 24, 60, 22);
    for (int k = 0; k < 8; ++k) {
        auto* chk = new QCheckBox(QStringLiteral("Posição %1").arg(k + 1), gbP);
        chk->setObjectName(QStringLiteral("chkPosicao%1").arg(k + 1));
        chk->setGeometry(10 + k * 90, 56, 86, 22);
        TCloneComponente::setTag(chk, k);
        connect(chk, &QCheckBox::clicked, this, [this] { confirmaElementos(); });
        fPosicoes << chk;
    }
    auto* nota = new QLabel(QStringLiteral("* Verifique se a versão da central suporta essa programação de "
                                           "interconexão. (Necessário placa de serviço para essa configuração.)"),
                            c);
    nota->setObjectName(QStringLiteral("lblNotaInterconexao"));
    nota->setWordWrap(true);
    nota->setGeometry(10, 274, 740, 40);
    // The page starts with no trunks, so each list holds only the empty item.
    configura({});
}

void TPaginaInterconexaoCondominio::configura(const QStringList& troncos)
{
    for (QComboBox* c : fVinculos) {
        c->clear();
        // Index 0 is the empty choice, which mostra and vinculoEscolhido treat as no trunk.
        c->addItem(QString());
        c->addItems(troncos);
    }
    // Until the page is written once, a read or write names every slot.
    fSlotsTransferidos.clear();
    // This makes nine entries, 0 through 8.
    for (int i = 0; i <= 8; ++i)
        fSlotsTransferidos << QString::number(i);
    religa();
}

void TPaginaInterconexaoCondominio::religa()
{
    fLigacoes.limpa();
    for (QLineEdit* e : fRotas)
        liga("TabelaNumRotaSaida", TCloneComponente::tag(e), e);
}

void TPaginaInterconexaoCondominio::mostra(bool doArquivo)
{
    // A file load starts a fresh before-list, which is filled below with each list's text before
    // the image value is applied.
    if (doArquivo)
        fAntesDoArquivo.clear();
    TPaginaCampos::atualizaCampos();
    const bool variosBast = TCpuCondominio::getInstance()->getQtdeBastidores() > 0;
    const QByteArray imagem = fContexto.imagem();
    for (QComboBox* c : fVinculos) {
        const int s = TCloneComponente::tag(c);
        if (doArquivo)
            fAntesDoArquivo << c->currentText();
        const std::optional<TCampo> campo = fContexto.campo("TabelaVinculoRotaSaida", s);
        const QString t = campo ? C::vinculoParaTexto(campo->de(imagem)) : QString();
        // An earlier foreign value's item goes; the cabinet's trunks stay.
        for (int k = c->count() - 1; k > 0; --k)
            if (c->itemData(k).toBool())
                c->removeItem(k);
        // An empty stored value selects the empty item; findText gives -1 when no trunk matches.
        int idx = t.isEmpty() ? 0 : c->findText(t);
        if (idx < 0 && !variosBast) {
            // No trunk of this central: shown as it is and kept unless changed.
            c->addItem(t, true);
            idx = c->count() - 1;
        }
        // With further cabinets, an unmatched value leaves the index at -1, so the list shows
        // empty.
        c->setCurrentIndex(idx);
        // The store receives the image's text even when the list shows nothing.
        TArmazemBastidores::instancia().configuraStrRamaisVinculoRotaDeSaida(s, t);
        // With further cabinets a slot holding another cabinet's trunk is
        // neither written nor cleared from here.
        c->setEnabled(!(c->currentText().isEmpty() && variosBast && !t.isEmpty()));
    }
    mostraPosicoes();
}

void TPaginaInterconexaoCondominio::vinculoEscolhido(QComboBox* c)
{
    const QString texto = c->currentText();
    if (!texto.isEmpty())
        for (QComboBox* o : fVinculos)
            if (o != c && o->currentText() == texto) {
                if (fContexto.balao)
                    fContexto.balao(o, QStringLiteral("Ramal selecionado já configurado!"), 5000);
                c->setCurrentIndex(0);
                break;
            }
    fSlotSelecionado = TCloneComponente::tag(c);
    if (!c->currentText().isEmpty()) {
        fLblRamalSelecionado->setText(c->currentText());
    } else {
        fLblRamalSelecionado->setText(semTronco);
        // Emptying a slot resets its position mask to two 0xFF bytes at once.
        gravaCampo("VinculoElementoRota", fSlotSelecionado, QByteArray("\xFF\xFF", 2));
    }
    mostraPosicoes();
}

void TPaginaInterconexaoCondominio::mostraPosicoes()
{
    // Without a selected trunk, every checkbox shows checked.
    const bool comTronco = fLblRamalSelecionado->text() != semTronco && fSlotSelecionado >= 0;
    const std::optional<TCampo> campo = comTronco ? fContexto.campo("VinculoElementoRota", fSlotSelecionado) : std::nullopt;
    const QByteArray el = campo ? campo->de(fContexto.imagem()) : QByteArray();
    // Bit k of the second byte is position k+1, and a missing or short field reads as 0xFF, so all
    // positions are checked; e.g. 0x05 checks positions 1 and 3.
    const quint8 mascara = el.size() >= 2 ? quint8(el.at(1)) : 0xFF;
    for (QCheckBox* chk : fPosicoes)
        chk->setChecked(!comTronco || (mascara >> TCloneComponente::tag(chk)) & 1);
}

void TPaginaInterconexaoCondominio::confirmaElementos()
{
    if (fLblRamalSelecionado->text() == semTronco || fSlotSelecionado < 0)
        return;
    // The mask is rebuilt from all eight boxes, setting one bit per checked tag; e.g. positions 2
    // and 8 checked give 0x82.
    quint8 mascara = 0;
    for (QCheckBox* chk : fPosicoes)
        if (chk->isChecked())
            mascara |= quint8(1u << TCloneComponente::tag(chk));
    gravaCampo("VinculoElementoRota", fSlotSelecionado, C::elementoParaBytes(mascara));
}

QList<TProblemaCampo> TPaginaInterconexaoCondominio::confirma()
{
    fUltimosEnviados.clear();
    for (QComboBox* c : fVinculos)
        fUltimosEnviados << c->currentText();
    fSlotsTransferidos.clear();
    const bool doArquivo = !fAntesDoArquivo.isEmpty();
    const QByteArray imagem = fContexto.imagem();
    for (QComboBox* c : fVinculos) {
        const int s = TCloneComponente::tag(c);
        const std::optional<TCampo> campo = fContexto.campo("TabelaVinculoRotaSaida", s);
        const QString naImagem = campo ? C::vinculoParaTexto(campo->de(imagem)) : QString();
        // A chosen trunk is always sent, while an empty choice on a disabled list never is.
        bool transfere = !c->currentText().isEmpty();
        if (!transfere && c->isEnabled()) {
            // An empty choice clears the slot only when it held a trunk.
            transfere = doArquivo ? fAntesDoArquivo.value(s) != naImagem : !naImagem.isEmpty();
        }
        if (transfere)
            fSlotsTransferidos << QString::number(s);
    }
    // Cleared before the base confirma, so the file-load comparison applies to one confirma only.
    fAntesDoArquivo.clear();
    const QList<TProblemaCampo> problemas = TPaginaCampos::confirma();
    for (QComboBox* c : fVinculos) {
        const int s = TCloneComponente::tag(c);
        // The store is updated for every slot, disabled ones included, but only enabled lists are
        // written to the image.
        TArmazemBastidores::instancia().configuraStrRamaisVinculoRotaDeSaida(s, c->currentText());
        if (!c->isEnabled())
            continue;
        // An empty choice writes two 0xFF bytes; otherwise the trunk text is read as a global
        // position number.
        gravaCampo("TabelaVinculoRotaSaida", s,
              c->currentText().isEmpty() ? QByteArray("\xFF\xFF", 2) : C::posicaoGlobalParaBytes(c->currentText().toInt()));
    }
    return problemas;
}
