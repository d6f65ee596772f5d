/*
 * Places the security pages into the main window's tab pages, creates one navigation action per
 * page and a "Segurança" header button whose menu offers them together with the write record and a
 * way back to the client list, then hides what the session's permissions block. All pages, actions
 * and the button are created once in the constructor, which ends by calling aplicaPermissoes;
 * aplicaPermissoes reads every action and the button, so it relies on that construction having
 * finished. The permission-tree methods only forward to the user or group permissions page.
 */
#include "shell/usuarios/tsegurancaprincipal.h"

#include "register/tsessaousuario.h"
#include "shell/usuarios/tjanelaregistrogravacoes.h"
#include "shell/nucleo/ttabelamemoria.h"

#include "shell/nucleo/ttcompnoview.h"
#include "shell/ttfrmprincipal.h"
#include "register/tpermissoes.h"
#include "shell/usuarios/tpaginagrupos.h"
#include "shell/usuarios/tpaginapermissoes.h"
#include "shell/usuarios/tpaginausuarios.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The page widget's own layout, or a new one.
void poeNaPagina(QWidget* pagina, QWidget* conteudo)
{
    if (!pagina)
        return;
    QLayout* l = pagina->layout();
    if (!l)
        l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0); // the content keeps its own margins
    l->addWidget(conteudo);
}

// Looks the name up in TPermissoes::acoes by a linear search and returns the first match's
// caption; an unknown name yields an empty string, so the action gets no text.
QString legendaDe(const char* nome)
{
    for (const auto& a : TPermissoes::acoes)
        if (qstrcmp(a.nome, nome) == 0)
            return QString::fromUtf8(a.legenda);
    return QString();
}

} // namespace

TSegurancaPrincipal* TSegurancaPrincipal::instala(TTFrmPrincipal& janela, TTCompNoView& comp)
{
    // An empty name makes findChild match any direct child of this type, so whichever instance was
    // installed first is returned and no second set of pages or header button is built.
    if (auto* s = janela.findChild<TSegurancaPrincipal*>(QString(), Qt::FindDirectChildrenOnly))
        return s;
    return new TSegurancaPrincipal(janela, comp);
}

TSegurancaPrincipal::TSegurancaPrincipal(TTFrmPrincipal& janela, TTCompNoView& comp) : QObject(&janela)
{
    setObjectName(QStringLiteral("segurancaPrincipal"));
    paginaUsuarios = new TPaginaUsuarios(comp);
    paginaGrupos = new TPaginaGrupos(comp);
    paginaPermissoesUsuario = new TPaginaPermissoes(comp, TPaginaPermissoes::TTipo::Usuario);
    paginaPermissoesGrupo = new TPaginaPermissoes(comp, TPaginaPermissoes::TTipo::Grupo);
    poeNaPagina(janela.pagina(TTFrmPrincipal::tbsUsuarios), paginaUsuarios);
    poeNaPagina(janela.pagina(TTFrmPrincipal::tbsGrupos), paginaGrupos);
    poeNaPagina(janela.pagina(TTFrmPrincipal::tbsPermissoesUsuario), paginaPermissoesUsuario);
    poeNaPagina(janela.pagina(TTFrmPrincipal::tbdPermissoesGrupo), paginaPermissoesGrupo);

    // The action is parented to the window, so the window deletes it. Its triggered signal shows
    // the given page through janela.mostraPagina, and the object name set here is also the key
    // that aplicaPermissoes passes to TSessaoUsuario::permite.
    auto acao = [&](const char* nome, int pagina) {
        auto* a = new QAction(legendaDe(nome), &janela);
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, &janela, [&janela, pagina] { janela.mostraPagina(pagina); });
        return a;
    };
    actUsuario = acao("actUsuario", TTFrmPrincipal::tbsUsuarios);
    actGrupo = acao("actGrupo", TTFrmPrincipal::tbsGrupos);
    actPermissoesUsuario = acao("actPermissoesUsuario", TTFrmPrincipal::tbsPermissoesUsuario);
    actPermissoesGrupo = acao("actPermissoesGrupo", TTFrmPrincipal::tbdPermissoesGrupo);

    // Header: "Segurança" drops down the four pages, beside the other header buttons.
    btnSeguranca = new QPushButton(QStringLiteral("Segurança"));
    btnSeguranca->setObjectName(QStringLiteral("btnSeguranca"));
    btnSeguranca->setMinimumSize(100, 30);
    auto* menu = new QMenu(btnSeguranca);
    menu->setObjectName(QStringLiteral("mnuSeguranca"));
    menu->addActions({actUsuario, actGrupo, actPermissoesUsuario, actPermissoesGrupo});
    // The way back to the client list (the header's "Clientes" button is hidden);
    // while connected the client page is not to be left for another client.
    // Every write to a central, read only.
    actRegistroGravacoes = new QAction(QStringLiteral("Registro de gravações"), &janela);
    actRegistroGravacoes->setObjectName(QStringLiteral("actRegistroGravacoes"));
    connect(actRegistroGravacoes, &QAction::triggered, &janela, [&janela, &comp] {
        QStringList clientes;
        const TTabelaMemoria& t = comp.vtblCliente();
        // Collects each client name once, in first-seen order; rows "A", "B", "A" give the list
        // "A", "B".
        for (int i = 0; i < t.quantidade(); ++i)
            if (!clientes.contains(t.campo(i, QStringLiteral("nome"))))
                clientes << t.campo(i, QStringLiteral("nome"));
        // A modal dialog on the stack: exec blocks until it closes, and the dialog is destroyed
        // when the lambda returns.
        TJanelaRegistroGravacoes janelaRegistro(clientes, &janela);
        janelaRegistro.exec();
    });
    menu->addAction(actRegistroGravacoes);
    menu->addSeparator();
    actVoltarClientes = new QAction(QStringLiteral("Clientes"), &janela);
    actVoltarClientes->setObjectName(QStringLiteral("actVoltarClientes"));
    // Enabled only while actDesconectar is disabled, that is, while no connection is open.
    actVoltarClientes->setEnabled(!janela.actDesconectar->isEnabled());
    // Triggering forwards to the window's own actClientes, so the same handler runs as for the
    // hidden header button.
    connect(actVoltarClientes, &QAction::triggered, janela.actClientes, &QAction::trigger);
    // QAction::changed fires on any change to actDesconectar, including its enabled state, so the
    // menu entry follows each connect and disconnect.
    connect(janela.actDesconectar, &QAction::changed, actVoltarClientes,
            [this, &janela] { actVoltarClientes->setEnabled(!janela.actDesconectar->isEnabled()); });
    menu->addAction(actVoltarClientes);
    btnSeguranca->setMenu(menu);
    auto* cabecalho = janela.findChild<QWidget*>(QStringLiteral("pnlCabecalho"));
    auto* lCab = cabecalho ? qobject_cast<QBoxLayout*>(cabecalho->layout()) : nullptr;
    if (lCab) {
        // Before the first header button ("Clientes", "Desconectar", "Sair").
        int pos = lCab->count();
        // pos stays at count() when the header has no push button, and the button is then appended
        // at the end; for a header holding a label followed by three buttons, pos is 1.
        for (int i = 0; i < lCab->count(); ++i)
            if (qobject_cast<QPushButton*>(lCab->itemAt(i)->widget())) {
                pos = i;
                break;
            }
        btnSeguranca->setParent(cabecalho);
        lCab->insertWidget(pos, btnSeguranca);
        btnSeguranca->show();
    } else {
        // Without a header box layout the button stays hidden. Because its parent is then the
        // window, aplicaPermissoes never makes it visible again.
        btnSeguranca->setParent(&janela);
        btnSeguranca->hide();
    }
    // Must come last, since it reads every action and btnSeguranca created above.
    aplicaPermissoes(janela);
}

void TSegurancaPrincipal::aplicaPermissoes(TTFrmPrincipal& janela)
{
    bool algumaPagina = false;
    // Each page action is shown only if the session permits its object name. algumaPagina records
    // whether at least one stays visible, so the header button can be hidden when its menu would
    // offer no page.
    for (QAction* a : {actUsuario, actGrupo, actPermissoesUsuario, actPermissoesGrupo}) {
        a->setVisible(TSessaoUsuario::permite(a->objectName()));
        algumaPagina |= a->isVisible();
    }
    actVoltarClientes->setVisible(TSessaoUsuario::permite(QStringLiteral("actClientes")));
    janela.actSair->setEnabled(TSessaoUsuario::permite(QStringLiteral("actSair")));
    // Only a button placed in the header follows the permissions; the fallback button parented to
    // the window stays hidden.
    if (btnSeguranca->parentWidget() != &janela)
        btnSeguranca->setVisible(algumaPagina);
}

void TSegurancaPrincipal::inicializaArvoreDePermissoesUsuario()
{
    paginaPermissoesUsuario->inicializaArvoreDePermissoes();
}

void TSegurancaPrincipal::inicializaArvoreDePermissoesGrupo()
{
    paginaPermissoesGrupo->inicializaArvoreDePermissoes();
}

QString TSegurancaPrincipal::recuperaPermissaoDaArvore(bool usuario) const
{
    // true picks the user permissions page, false the group one.
    return (usuario ? paginaPermissoesUsuario : paginaPermissoesGrupo)->recuperaPermissaoDaArvore();
}
