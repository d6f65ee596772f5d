/*
 * Shows and edits one extension at a time. Its flexible number and password are bound through the
 * base class's field links. Its category and permission table are read from and written to its
 * ConfigCategoria byte with TPaginaCategoriaCondominio's helpers. The chosen number is turned into
 * a cabinet position through the fLocal callback; atualizaCampos records that position and the
 * shown captions, and confirma writes to the recorded position rather than recomputing it. Leaving
 * a field or choosing from a list triggers confirma at once, and a flexible number that gets
 * stored emits flexivelGravado.
 */
#include "condominio/editor/paginas/tpaginaindividualcondominio.h"

#include "condominio/editor/paginas/tpaginacategoriacondominio.h"
#include "condominio/tconversoescondominio.h"
#include "ui/paginas/tcamposdigitos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace C = TConversoesCondominio;
using TCategorias = TPaginaCategoriaCondominio;

namespace {

// The same caption pair that the category page uses to detect changes.
QString mostrado(const QComboBox* categoria, const QComboBox* tabela)
{
    return categoria->currentText() + QLatin1Char('|') + tabela->currentText();
}

} // namespace

TPaginaIndividualCondominio::TPaginaIndividualCondominio(TContextoPagina& contexto, std::function<int()> portaria,
                                                         std::function<int(int)> local)
    : TPaginaIndividualPorPosicao(contexto, QStringLiteral("tsIndividual"), QStringLiteral("Programação individual"))
    , fPortaria(std::move(portaria))
    , fLocal(std::move(local))
{
    auto* gb = new QGroupBox(QStringLiteral("Ramal"), this);
    gb->setObjectName(QStringLiteral("gbRamalIndividual"));
    gb->setGeometry(20, 50, 360, 200);
    auto rotulo = [gb](const QString& t, int y) {
        auto* l = new QLabel(t, gb);
        l->setGeometry(12, y, 150, 22);
        return l;
    };
    rotulo(QStringLiteral("Número físico:"), 24);
    // The base class's position chooser is moved into this group box.
    escolha()->setParent(gb);
    escolha()->setGeometry(170, 24, 170, 22);
    rotulo(QStringLiteral("Número flexível:"), 58);
    fFlexivel = campoDigitos(gb, QStringLiteral("edtFlexRamalIndividual"), 6);
    fFlexivel->setGeometry(170, 58, 170, 22);
    rotulo(QStringLiteral("Senha:"), 92);
    fSenha = campoDigitos(gb, QStringLiteral("edtNumSenhaRamalIndividual"), 4);
    fSenha->setGeometry(170, 92, 170, 22);
    rotulo(QStringLiteral("Categoria:"), 126);
    fCategoria = new QComboBox(gb);
    fCategoria->setObjectName(QStringLiteral("cbbCategoriaRamalIndividual"));
    fCategoria->addItems(TCategorias::categorias);
    fCategoria->setGeometry(170, 126, 170, 22);
    // The label is named so that habilitaTabela can find it with findChild.
    rotulo(QStringLiteral("Permissões:"), 160)->setObjectName(QStringLiteral("lblTabelaDePermIndividual"));
    fTabela = new QComboBox(gb);
    fTabela->setObjectName(QStringLiteral("cbbTabelaDePermIndividual"));
    fTabela->addItems(TCategorias::tabelas);
    fTabela->setGeometry(170, 160, 170, 22);

    // Only the flexible number's link is kept, so confirma can check its edited flag before and
    // after the base write.
    fLigacaoFlexivel = adiciona("NumFlexivel", fFlexivel);
    adiciona("NumSenha", fSenha);

    connect(fCategoria, &QComboBox::currentIndexChanged, this, &TPaginaIndividualCondominio::habilitaTabela);
    // Each value is stored as soon as its field is left or a list chosen.
    for (QLineEdit* e : {fFlexivel, fSenha})
        connect(e, &QLineEdit::editingFinished, this, [this] { confirma(); });
    // activated fires only on a user choice, unlike currentIndexChanged, so refreshes that set the
    // lists do not write anything back.
    for (QComboBox* c : {fCategoria, fTabela})
        connect(c, &QComboBox::activated, this, [this] { confirma(); });
}

int TPaginaIndividualCondominio::posicaoLocal() const
{
    const int p = posicao();
    // Returns -1 when nothing is chosen; otherwise it returns what fLocal maps the chosen number
    // to.
    return p < 0 ? -1 : fLocal(p);
}

void TPaginaIndividualCondominio::habilitaTabela()
{
    TCategorias::habilitaTabela(fCategoria, fTabela, findChild<QLabel*>(QStringLiteral("lblTabelaDePermIndividual")));
}

void TPaginaIndividualCondominio::atualizaCampos()
{
    // The base refresh runs first, so the bound fields are shown before the category lists.
    TPaginaIndividualPorPosicao::atualizaCampos();
    const int p = posicaoLocal();
    // The position is recorded even when negative, so confirma then skips the category write.
    fPosicaoMostrada = p;
    if (p < 0)
        return;
    const std::optional<TCampo> campo = fContexto.campo("ConfigCategoria", p);
    const QByteArray b = campo ? campo->de(fContexto.imagem()) : QByteArray();
    const quint8 byte = b.isEmpty() ? 0xFF : quint8(b.at(0));
    {
        const QSignalBlocker bl(fTabela);
        fTabela->setCurrentIndex(qBound(-1, C::tabelaDoByte(byte) - 1, 4));
    }
    // The doorman's list is used only when a callback exists and it returns this position.
    TCategorias::preenche(fCategoria, byte, fPortaria && p == fPortaria());
    habilitaTabela();
    fCategoriaMostrada = mostrado(fCategoria, fTabela);
}

QList<TProblemaCampo> TPaginaIndividualCondominio::confirma()
{
    // The flag is read before the base confirma, which may store the number; edited before and not
    // edited after means the number was stored.
    const bool flexEditado = fLigacaoFlexivel && fLigacaoFlexivel->editado();
    const QList<TProblemaCampo> problemas = TPaginaIndividualPorPosicao::confirma();
    const int p = fPosicaoMostrada;
    if (p < 0)
        return problemas;
    // Left as shown, the category byte stays (a value no list names).
    if (fCategoria->currentIndex() >= 0 && mostrado(fCategoria, fTabela) != fCategoriaMostrada) {
        // The snapshot is refreshed after writing, so repeated confirma calls from the field
        // handlers write the byte only once.
        gravaCampo("ConfigCategoria", p, QByteArray(1, char(TCategorias::byteDe(fCategoria, fTabela))));
        fCategoriaMostrada = mostrado(fCategoria, fTabela);
    }
    if (flexEditado && !fLigacaoFlexivel->editado())
        emit flexivelGravado(p);
    return problemas;
}
