/*
 * Every message or question becomes a failure: falha prints it and ends the run with code 1, so
 * pergunta always answers no. The status callback keeps fConectado up to date. The progress calls
 * share fTotal and fUltimoPercentual to draw a bar on a terminal, or to print a line per 10%
 * otherwise.
 */
#include "tclirozavorovir.h"

#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"
#include "tclicomum.h"

using namespace TCliComum;

// The windows' ports answered on the terminal: messages, status, progress, events.

namespace {
const QString msgIncompativel = QStringLiteral(
    "Versão da central incompatível com a versão do rozavorovir!\rAtualize o seu software rozavorovir.");
} // namespace

void TCliRozavorovir::mensagem(const QString& texto, TIconeAviso)
{
    falha(texto);
}

bool TCliRozavorovir::pergunta(const QString& texto)
{
    falha(texto);
    return false;
}

// Central messages use carriage returns as line breaks. A progress bar still on the line gets a
// newline first, so the message starts on a line of its own.
void TCliRozavorovir::falha(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    escreve(stderr, t + QLatin1Char('\n'));
    encerra(1);
}

void TCliRozavorovir::desconectar()
{
    fControle->desconectar();
    atualizaBarraDeStatus(QStringLiteral("F"), {}, {});
}

void TCliRozavorovir::atualizaBarraDeStatus(const QString& c, const QString&, const QString&)
{
    // Only "T" counts as connected; desconectar passes "F".
    fConectado = c == QLatin1String("T");
    if (fComunicacao)
        fComunicacao->reavaliaKeepAlive();
}

bool TCliRozavorovir::versaoCompativel(TModelo, bool mostrarMensagem)
{
    if (!fModelo->versaoCompativel || fModelo->versaoCompativel())
        return true;
    if (mostrarMensagem)
        falha(msgIncompativel);
    return false;
}

void TCliRozavorovir::abre(TJanelaProgresso j, int total)
{
    fAberta[int(j)] = true;
    fTotal = total;
    fUltimoPercentual = -1;
    avanca(j, 0);
}

void TCliRozavorovir::avanca(TJanelaProgresso j, int posicao)
{
    if (fTotal <= 0)
        return;
    // qint64 keeps posicao*100 from overflowing. For example, 45 of 120 gives 37, which stays 37
    // on a terminal and is cut to 30 in a log.
    int pct = int(qint64(posicao) * 100 / fTotal);
    if (!fTerminal)
        pct -= pct % 10; // a line every 10% in a log
    // Repeated percentages are skipped; because abre resets fUltimoPercentual to -1, its first
    // call prints 0% whenever the total is positive.
    if (pct == fUltimoPercentual)
        return;
    fUltimoPercentual = pct;
    const QString rotulo = j == TJanelaProgresso::Download ? QStringLiteral("Recebendo programação")
                                                            : QStringLiteral("Enviando programação");
    if (fTerminal) {
        // The bar has 30 cells: 37% fills 11 of them (37*30/100) and leaves 19 spaces.
        const int cheios = pct * 30 / 100;
        escreve(stderr, QStringLiteral("\r%1 [%2%3] %4%").arg(rotulo, QString(cheios, QLatin1Char('#')),
                                                               QString(30 - cheios, QLatin1Char(' ')))
                            .arg(pct, 3));
    } else {
        escreve(stderr, QStringLiteral("%1: %2%\n").arg(rotulo).arg(pct));
    }
}

void TCliRozavorovir::abre(std::function<void()> aoFechar)
{
    fAoFecharMonitor = std::move(aoFechar);
}

void TCliRozavorovir::linha(const QString& texto)
{
    escreve(stdout, texto + QLatin1Char('\n'));
}
