/*
 * Shared fixture for the shell tests. SetUp opens a temporary register, applies the patch, ensures
 * the default client and adds two more clients. It then builds the non-view component and the main
 * window over it, and waits until the window is active. Helpers act through the real widgets: they
 * find buttons by object name, click a client's row located through the component's client table,
 * type with key events and step the model combo with arrow keys, so the page reacts as it would to
 * a user. noBanco reads clients back through TClienteDao to see what reached the register.
 */
#pragma once

#include "comum/notificador_gravador.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "shell/nucleo/ttcompnoview.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttfrmprincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A register with the default client and two more, the shell module over it and
// the main window shown (no link).
class AmbienteShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fDao = std::make_unique<TTGenericDao>(fRegistro.banco());
        fDao->aplicaPatch();
        fDao->garanteClientePadrao();
        TClienteDao().criar(TCliente("0", "4000", "7", "Loja Centro", "PABX ZEPH", "10.0.0.5", "1234"));
        TClienteDao().criar(TCliente("0", "", "5", QStringLiteral("Prédio Azul"), "TRIVANO 48/64/144", "", "4321"));
        // The component is built after the clients exist. The window takes it by reference, so
        // fComp must outlive fJanela, and TearDown resets them in that order.
        fComp = std::make_unique<TTCompNoView>(nullptr);
        fJanela = std::make_unique<TTFrmPrincipal>(*fComp, nullptr);
        fJanela->show();
        fJanela->activateWindow();
        // Key events from the helpers need an active window, so the assertion ends SetUp if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fJanela.get()));
        p = fJanela->paginaClientes();
    }
    void TearDown() override
    {
        fJanela.reset();
        fComp.reset();
        fDao.reset();
    }

    QAbstractButton* botao(const char* nome) const
    {
        auto* b = fJanela->findChild<QAbstractButton*>(QLatin1String(nome));
        // A missing button is reported by name, but null is still returned to the caller.
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }
    void clica(const char* nome) const { QTest::mouseClick(botao(nome), Qt::LeftButton); }
    // Gives the index in the component's client table, taken as the view's row. A negative value
    // means the name was not found, which clicaLinha rejects.
    int linhaDe(const QString& nome) const { return fComp->vtblCliente().localiza("nome", nome); }
    QPoint centroDaLinha(int linha) const
    {
        // Gives the centre of the row's first cell, in the viewport coordinates that a mouseClick
        // on the viewport expects.
        return p->dbgrdClientes->visualRect(p->dbgrdClientes->model()->index(linha, 0)).center();
    }
    void clicaLinha(const QString& nome) const
    {
        const int linha = linhaDe(nome);
        ASSERT_GE(linha, 0) << nome.toStdString();
        QTest::mouseClick(p->dbgrdClientes->viewport(), Qt::LeftButton, {}, centroDaLinha(linha));
    }
    std::optional<TCliente> noBanco(const QString& nome) const
    {
        for (const TCliente& c : TClienteDao().lerTodos())
            if (c.fNome == nome)
                return c;
        return std::nullopt;
    }
    // Types text key by key (accented letters included).
    static void tecla(QWidget* w, const QString& texto)
    {
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Replaces the field's text by typing.
    static void digita(QWidget* w, const QString& texto)
    {
        // Ctrl+A then Backspace empties the field as a user would before the new text is typed.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Backspace);
        tecla(w, texto);
    }
    // Picks a model with the keyboard, as a user choice.
    void escolheModelo(int indice) const
    {
        p->cbModeloCliente->setFocus();
        // Takes at most ten arrow presses toward the index. If the index is still not reached, the
        // assertion fails.
        for (int i = 0; i < 10 && p->cbModeloCliente->currentIndex() != indice; ++i)
            QTest::keyClick(p->cbModeloCliente, p->cbModeloCliente->currentIndex() < indice ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(p->cbModeloCliente->currentIndex(), indice);
    }

    TRegistroTemporario fRegistro;
    // Its mensagens list holds the notices the shell raised, for tests to read.
    TNotificadorGravador fNotificador;
    std::unique_ptr<TTGenericDao> fDao;
    std::unique_ptr<TTCompNoView> fComp;
    std::unique_ptr<TTFrmPrincipal> fJanela;
    TPaginaClientes* p = nullptr;
};
