#include "shell/nucleo/tregistrotrafego.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString linha(int i) { return QStringLiteral("%1 ").arg(i).leftJustified(700, QLatin1Char('x')); }

// The memo takes back from the record what it missed while hidden: from a
// given line on, the last ones only, whether the record is on disk (read back
// across its blocks) or in memory (the folder could not be written).
class UltimasLinhas : public testing::TestWithParam<bool>
{
};

TEST_P(UltimasLinhas, DesdeUmaLinhaAsUltimas)
{
    QTemporaryDir dir;
    QString pasta = dir.filePath("logs");
    if (!GetParam()) {
        QFile arquivo(dir.filePath("arquivo"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        pasta = dir.filePath("arquivo/logs"); // under a file: cannot be made
    }
    TRegistroTrafego r(pasta);
    constexpr int total = 300; // about 210 KB: more than one block read back
    for (int i = 0; i < total; ++i)
        r.acrescenta(linha(i));
    EXPECT_EQ(r.caminho().isEmpty(), !GetParam());

    const struct
    {
        qint64 desde;
        int maximo;
        int primeira; // -1: nothing
        int quantas;
    } casos[] = {
        {0, 5000, 0, total}, {0, 120, total - 120, 120}, {290, 5000, 290, 10},
        {299, 1, 299, 1},    {total, 10, -1, 0},        {0, 0, -1, 0},
    };
    for (const auto& c : casos) {
        const QString t = r.ultimas(c.desde, c.maximo);
        SCOPED_TRACE(testing::Message() << "desde " << c.desde << " máximo " << c.maximo);
        if (c.primeira < 0) {
            EXPECT_TRUE(t.isEmpty());
            continue;
        }
        const QStringList ls = t.split(QLatin1Char('\n'));
        ASSERT_EQ(ls.size(), c.quantas);
        EXPECT_EQ(ls.first(), linha(c.primeira));
        EXPECT_EQ(ls.last(), linha(total - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(NoDiscoOuNaMemoria, UltimasLinhas, testing::Values(true, false));

} // namespace
