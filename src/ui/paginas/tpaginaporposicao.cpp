/*
 * Clones a template group box into one row per position and binds each row's controls by name
 * prefix. The constructor makes the scroll area and the template row. defineCampo records which
 * prefix shows which parameter and must come before the rows are cloned, because ligaLinha reads
 * that list. clona defers the cloning to the page's first showing, then runs the model's aoClonar
 * and fills the rows from the image.
 */
#include "ui/paginas/tpaginaporposicao.h"

#include "ui/clonagem/tclonecomponente.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

TPaginaPorPosicao::TPaginaPorPosicao(TContextoPagina& contexto, const QString& nome, const QString& titulo,
                                     const QString& nomeScroll, const QString& nomeModelo, int larguraLinha,
                                     int alturaLinha, QWidget* parent)
    : TPaginaCampos(contexto, nome, titulo, parent)
{
    criaScroll(nomeScroll);
    fLinhas.container = container();
    fLinhas.modelo = criaModelo(nomeModelo, larguraLinha, alturaLinha);
    fLinhas.modelo->setTitle(QStringLiteral("Ramal 000"));
}

void TPaginaPorPosicao::defineCampo(const QString& prefixo, const char* nome, const QString& prefixoSetas)
{
    fColunas.append({prefixo, nome, prefixoSetas});
}

void TPaginaPorPosicao::clona(const QStringList& lista, int bastidor)
{
    // The list is captured by value because the build may run later.
    constroiAoMostrar([this, lista, bastidor] {
        clonaJa(lista, bastidor);
        aoClonar();
        atualizaCampos();
    });
}

void TPaginaPorPosicao::clonaJa(const QStringList& lista, int bastidor)
{
    // Old bindings are dropped first so none keeps pointing at a control of earlier rows.
    fLigacoes.limpa();
    // reinicia is told whether the list has entries; when it returns false, no row is made or
    // bound.
    if (!fLinhas.reinicia(!lista.isEmpty()))
        return;
    const int primeiro = TRegrasClonagem::numeroDaEntrada(lista.first()).value_or(0);
    // The template is captioned like its copies: its own caption's words, the number within the central.
    fLinhas.modelo->setTitle(TRegrasClonagem::legendaTresDigitos(fLinhas.modelo->title(), primeiro, bastidor));
    TCloneComponente::setTag(fLinhas.modelo, primeiro);
    fLinhas.linhas << fLinhas.modelo;
    TCloneComponente clonador(fLinhas.modelo, fLinhas.container, lista);
    // Only clones that are group boxes become rows, and each is shown.
    for (QWidget* w : clonador.clone(int(lista.size()), quint8(bastidor), 0))
        if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            fLinhas.linhas << gb;
            gb->show();
        }
    // Validators are not copied with the controls: each copy takes its template's.
    const QList<QLineEdit*> modelos = fLinhas.modelo->findChildren<QLineEdit*>();
    for (QGroupBox* gb : fLinhas.linhas) {
        // In each copy, a line edit takes the validator of the template edit whose name begins its
        // own.
        if (gb != fLinhas.modelo)
            for (QLineEdit* e : gb->findChildren<QLineEdit*>())
                for (QLineEdit* m : modelos)
                    if (e->objectName().startsWith(m->objectName()))
                        if (auto* v = qobject_cast<const QRegularExpressionValidator*>(m->validator()))
                            e->setValidator(new QRegularExpressionValidator(v->regularExpression(), e));
        ligaLinha(gb);
    }
    // Up to the far edge of the last row (the rows start away from the corner),
    // so the scroll area reaches all of it.
    const QRect ocupado = fLinhas.container->childrenRect();
    // Worked: a last row ending at right 519 and bottom 309 gives a 528x318 container, 8 px past
    // the edge.
    fLinhas.container->resize(ocupado.right() + 1 + 8, ocupado.bottom() + 1 + 8);
}

void TPaginaPorPosicao::ligaLinha(QGroupBox* linha)
{
    const int p = TCloneComponente::tag(linha);
    for (const TColuna& c : fColunas) {
        QWidget* controle = nullptr;
        QSpinBox* setas = nullptr;
        for (QWidget* w : linha->findChildren<QWidget*>()) {
            // The control is the first widget, other than a spin box, whose name starts with the
            // prefix, so arrows named with the same prefix are not taken.
            if (!controle && w->objectName().startsWith(c.prefixo) && !qobject_cast<QSpinBox*>(w))
                controle = w;
            if (!c.prefixoSetas.isEmpty() && w->objectName().startsWith(c.prefixoSetas))
                setas = qobject_cast<QSpinBox*>(w);
        }
        if (!controle)
            continue;
        // A parameter the model lacks gives no binding, and its arrows stay uncoupled.
        if (TLigacaoCampo* l = liga(c.nome, p, controle); l && setas)
            l->acoplaSetas(setas);
    }
}
