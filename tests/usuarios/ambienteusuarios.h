/*
 * Test fixture that adds a seeded user register and the installed security pages to AmbienteShell.
 * It also offers helpers that drive those pages with real mouse clicks. SetUp writes two groups
 * and three users through the DAOs and reloads them into fComp. Only then does it install
 * TSegurancaPrincipal, whose four pages are kept in u, g, pu and pg. The lookup helpers read
 * straight from the DAOs, so tests can check what was actually stored rather than what the widgets
 * show.
 */
#pragma once

#include "shell/ambienteshell.h"

#include "ui/janelas/tbalaoaviso.h"
#include "register/tsenhausuario.h"
#include "register/tpermissoes.h"
#include "shell/usuarios/tarvorepermissoes.h"
#include "shell/usuarios/tpaginagrupos.h"
#include "shell/usuarios/tpaginapermissoes.h"
#include "shell/usuarios/tpaginausuarios.h"
#include "shell/usuarios/tsegurancaprincipal.h"

#include <QMenu>
#include <QTimer>

// The main window with the security pages, over a register with two groups and
// three users: "ana" and "bruno" in "Técnicos", "carla" in no group.
class AmbienteUsuarios : public AmbienteShell
{
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        // Stops here when the base fixture failed, so nothing is seeded on top of a broken setup.
        ASSERT_FALSE(HasFatalFailure());
        // Permission strings are 100 characters of T and F. Técnicos gets TFTFTFT as its first
        // seven, while ana carries her own all-T first seven.
        TGrupoDao().criar(TGrupo(QStringLiteral("Técnicos"), "TFTFTFT" + efes(93)));
        TGrupoDao().criar(TGrupo("Vendas", efes(100)));
        const QString tecnicos = idDoGrupo(QStringLiteral("Técnicos"));
        TUsuarioDao().criar(TUsuario("ana", "TTTTTTT" + efes(93), "a1", QStringLiteral("Técnicos"), tecnicos.toInt()));
        TUsuarioDao().criar(TUsuario("bruno", efes(100), "b2", QStringLiteral("Técnicos"), tecnicos.toInt()));
        // carla has an empty group name and group id 0.
        TUsuarioDao().criar(TUsuario("carla", efes(100), "c3", "", 0));
        // Reloaded before instala so the pages start with the seeded rows.
        fComp->carregaGrupos();
        fComp->carregaUsuarios();
        s = TSegurancaPrincipal::instala(*fJanela, *fComp);
        u = s->paginaUsuarios;
        g = s->paginaGrupos;
        pu = s->paginaPermissoesUsuario;
        pg = s->paginaPermissoesGrupo;
    }

    static QString efes(int n) { return QString(n, QLatin1Char('F')); }

    // Returns the id as text, or an empty string when no group has that name.
    static QString idDoGrupo(const QString& nome)
    {
        for (const TGrupo& gr : TGrupoDao().lerTodos())
            if (gr.fNome == nome)
                return QString::number(gr.fId);
        return {};
    }
    // Returns nullopt when no user has that name, which lets tests assert that a user was renamed
    // or deleted.
    static std::optional<TUsuario> usuario(const QString& nome)
    {
        for (const TUsuario& us : TUsuarioDao().lerTodos())
            if (us.fNome == nome)
                return us;
        return std::nullopt;
    }
    static std::optional<TGrupo> grupo(const QString& nome)
    {
        for (const TGrupo& gr : TGrupoDao().lerTodos())
            if (gr.fNome == nome)
                return gr;
        return std::nullopt;
    }

    // Picks an entry of the header's "Segurança" menu, as a user would.
    void navega(QAction* acao) const
    {
        QMenu* menu = s->btnSeguranca->menu();
        // The click on the entry is queued from aboutToShow because the button's menu runs its own
        // modal loop. The outer mouseClick does not return until the menu closes. The connection
        // fires only once.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, acao] {
            QTimer::singleShot(0, menu, [menu, acao] {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(acao).center());
            });
        }, Qt::SingleShotConnection);
        QTest::mouseClick(s->btnSeguranca, Qt::LeftButton);
        // The offscreen platform keeps the closed pop-up as the active window.
        EXPECT_FALSE(menu->isVisible());
        // Gives activation back to the main window so that later key and mouse events reach its
        // widgets.
        QApplication::setActiveWindow(fJanela.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(fJanela.get()));
    }

    // Clicks the grid row whose first column reads `texto`.
    static void clicaLinha(QTableView* grade, const QString& texto)
    {
        QAbstractItemModel* m = grade->model();
        // Compares only column 0 and clicks the first match. With no match it records a failure
        // but the test goes on.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == texto) {
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                                  grade->visualRect(m->index(r, 0)).center());
                return;
            }
        ADD_FAILURE() << "no row " << texto.toStdString();
    }

    // Clicks the state image of the leaf `n` (from 1, tree order).
    static void clicaFolha(TArvorePermissoes* arvore, int n)
    {
        // value() gives nullptr when n is out of range, and the assertion then ends only this
        // helper.
        QTreeWidgetItem* f = arvore->folhas().value(n - 1);
        ASSERT_NE(f, nullptr);
        const QRect r = arvore->retanguloEstado(f);
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QList<int> estados(const TArvorePermissoes* arvore)
    {
        // States are listed per leaf in tree order, the same order clicaFolha counts in.
        QList<int> e;
        for (const QTreeWidgetItem* f : arvore->folhas())
            e << TArvorePermissoes::estado(f);
        return e;
    }

    TSegurancaPrincipal* s = nullptr;
    TPaginaUsuarios* u = nullptr;
    TPaginaGrupos* g = nullptr;
    TPaginaPermissoes* pu = nullptr;
    TPaginaPermissoes* pg = nullptr;
};
