/*
 * Checks that while a TTraducao object lives, Qt's standard dialog buttons and the labels of Qt's
 * own file dialog come out in Portuguese, and that a button box created after that object is
 * destroyed reads English again.
 */
#include "comum/impressao_qt.h"
#include "shell/ttraducao.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drops the '&' that marks a keyboard shortcut, so "&Salvar" compares as "Salvar".
QString semAtalho(QString t) { return t.remove(QLatin1Char('&')); }

// Qt's standard buttons and the file dialogs speak Portuguese while the
// translation is loaded, and English again once it goes.
TEST(Traducao, BotoesEDialogosPadraoEmPortugues)
{
    {
        // The enclosing block ends the translation's life before the English check below.
        TTraducao traducao;
        ASSERT_TRUE(traducao.carregada()) << "Qt's Portuguese translation is installed by scripts/preparar.sh";
        QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Open);
        EXPECT_EQ(semAtalho(botoes.button(QDialogButtonBox::Cancel)->text()), "Cancelar");
        EXPECT_EQ(semAtalho(botoes.button(QDialogButtonBox::Save)->text()), "Salvar");
        EXPECT_EQ(semAtalho(botoes.button(QDialogButtonBox::Open)->text()), "Abrir");

        QFileDialog d;
        // Qt's own dialog is forced so that its labels exist as QLabel children found by object
        // name.
        d.setOption(QFileDialog::DontUseNativeDialog);
        QStringList rotulos;
        for (const char* nome : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* l = d.findChild<QLabel*>(QLatin1String(nome));
            ASSERT_NE(l, nullptr) << nome;
            rotulos << semAtalho(l->text());
        }
        EXPECT_EQ(rotulos, (QStringList{"Procurar em:", "Nome do arquivo:", "Arquivos do tipo:"}));
    }
    QDialogButtonBox ingles(QDialogButtonBox::Cancel);
    EXPECT_EQ(semAtalho(ingles.button(QDialogButtonBox::Cancel)->text()), "Cancel");
}

} // namespace
