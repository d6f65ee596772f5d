#pragma once

#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "link/portas.h"
#include "link/trelogio.h"
#include "ui/janelas/tbalaoaviso.h"
#include "pabx/editor/tpaginapabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/tcpupabx.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

inline QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// The shell as the editor sees it: connection flag, version check, and what it was asked.
class ShellFalso : public IPortaShell
{
public:
    bool conectado() const override { return ligado; }
    void desconectar() override
    {
        ++desconexoes;
        ligado = false;
    }
    bool versaoCompativel(TModelo, bool) override { return compativel; }
    bool ligado = false;
    bool compativel = true;
    int desconexoes = 0;
};

// An editor over a fresh PABX state, offline or "connected" to a PABX with the
// given extensions and trunks.
class EditorPabx : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCpuPabx::FreeInstance();
        TPortas::define(static_cast<IPortaShell*>(&shell));
    }
    void TearDown() override
    {
        delete editor.data();
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TCpuPabx::FreeInstance();
    }

    TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }

    TTFrmProgramacaoPabx* abreOffline()
    {
        shell.ligado = false;
        return mostra();
    }
    TTFrmProgramacaoPabx* abreConectado(int ramais = 12, int troncos = 4, const QString& hw = "002")
    {
        shell.ligado = true;
        for (int r = 0; r < ramais; ++r)
            cpu().EndFisicoRamais() << QString::number(20 + r);
        for (int t = 1; t <= troncos; ++t)
            cpu().EndFisicoTroncos() << QString::number(t);
        cpu().setQtdeRamais(ramais);
        cpu().setQtdeTroncos(troncos);
        cpu().setVersaoFw("105");
        cpu().setVersaoHw(hw);
        cpu().carimbaImagem();
        return mostra();
    }
    TTFrmProgramacaoPabx* mostra()
    {
        editor = new TTFrmProgramacaoPabx(nullptr, &relogio);
        editor->show();
        // Focus changes (the lists' exit rule) need an active window.
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor, 2000));
        return editor;
    }

    template <class W = QWidget>
    W* w(const QString& nome) const
    {
        // Rows are made when their page is first shown or reached; a look-up by
        // name reaches every page's (filled as the editor would have by now).
        for (TPaginaEditor* p : editor->findChildren<TPaginaEditor*>())
            p->garanteConstruida();
        W* r = editor->findChild<W*>(nome);
        EXPECT_TRUE(r) << nome.toStdString();
        return r;
    }
    // Types into a field as a user would: select all, then the keys.
    void digita(const QString& nome, const QString& texto)
    {
        auto* e = w<QLineEdit>(nome);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    void menu(int tag) { editor->acaoMenu(tag)->trigger(); }
    static QString balao(QWidget* alvo) { return alvo ? alvo->property("balao").toString() : QString(); }

    ShellFalso shell;
    TNotificadorGravador notificador;
    TRelogioVirtual relogio;
    QPointer<TTFrmProgramacaoPabx> editor;
};
