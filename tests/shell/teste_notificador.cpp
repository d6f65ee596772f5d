#include "shell/tnotificadorjanela.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs `olhar` on the message box once it is up, then closes it with Enter.
void quandoAbrir(std::function<void(QMessageBox*)> olhar, bool* visto)
{
    auto tentativa = std::make_shared<std::function<void(int)>>();
    *tentativa = [=](int resta) {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            if (resta > 0)
                QTimer::singleShot(10, [=] { (*tentativa)(resta - 1); });
            return;
        }
        *visto = true;
        olhar(caixa);
        QTest::keyClick(caixa, Qt::Key_Return);
    };
    QTimer::singleShot(0, [=] { (*tentativa)(500); });
}

TEST(TNotificadorJanela, MensagemComTituloIconeEQuebraDeLinha)
{
    TNotificadorJanela n;
    bool visto = false;
    quandoAbrir(
        [](QMessageBox* c) {
            EXPECT_EQ(c->windowTitle(), "Aviso do sistema");
            EXPECT_EQ(c->icon(), QMessageBox::Critical);
            EXPECT_EQ(c->text(), "Linha um\nLinha dois");
        },
        &visto);
    n.mensagem("Linha um\rLinha dois", TIconeAviso::Erro);
    EXPECT_TRUE(visto);
}

TEST(TNotificadorJanela, PerguntaTemNaoComoPadrao)
{
    TNotificadorJanela n;
    bool visto = false;
    quandoAbrir(
        [](QMessageBox* c) {
            EXPECT_EQ(c->icon(), QMessageBox::Question);
            EXPECT_EQ(c->defaultButton(), c->button(QMessageBox::No));
            EXPECT_EQ(c->button(QMessageBox::No)->text(), QStringLiteral("Não"));
        },
        &visto);
    EXPECT_FALSE(n.pergunta("Apagar?")) << "Enter answers No";
    EXPECT_TRUE(visto);
}

} // namespace
