/*
 * Provides a test double for IComandos that turns each controller call into one text line appended
 * to a list owned by the caller, so a test can compare the exact sequence of commands. Calls that
 * carry bytes log them as lowercase hex after the name, and calls with numbers or a character log
 * them in the text. Derived test classes override chosen calls to answer for real, and they can
 * still append to the protected log.
 */
#pragma once

// A command set that only records, by name, every call the controller makes.
// Tests derive from it to answer some calls for real.
#include "link/icomandos.h"

#include <QStringList>

// Records every IComandos call by name.
class TComandosRegistrados : public IComandos
{
public:
    // The list is held by reference, so it must outlive this object.
    explicit TComandosRegistrados(QStringList& log) : fLog(log) {}
    void finalizar() override { fLog << "finalizar"; }
    // For example, conectar(3, "1") logs "conectar 3 1".
    void conectar(int t, const QString& s) override { fLog << QStringLiteral("conectar %1 %2").arg(t).arg(s); }
    void respostaConfirmacao() override { fLog << "respostaConfirmacao"; }
    void respostaEspera() override { fLog << "respostaEspera"; }
    void respostaIdentificacao(const QByteArray& d) override { fLog << "respostaIdentificacao " + d.toHex(); }
    void lerTudo() override { fLog << "lerTudo"; }
    void lerPagina() override { fLog << "lerPagina"; }
    void respostaLeitura(const QByteArray& d) override { fLog << "respostaLeitura " + d.toHex(); }
    // The argument is dropped: only the name is logged.
    void solicitaNumeracaoFisica(int) override { fLog << "solicitaNumeracaoFisica"; }
    void respostaNumeracaoFisica(const QByteArray& d) override { fLog << "respostaNumeracaoFisica " + d.toHex(); }
    void gravarTudo() override { fLog << "gravarTudo"; }
    void gravarPagina() override { fLog << "gravarPagina"; }
    void abrirCti() override { fLog << "abrirCti"; }
    void respostaStatus(const QByteArray& d) override { fLog << "respostaStatus " + d.toHex(); }
    void debugMode(const QByteArray& d) override { fLog << "debugMode " + d.toHex(); }
    void respostaTerminal(const QByteArray& d) override { fLog << "respostaTerminal " + d.toHex(); }
    void eventFlow(const QByteArray& d) override { fLog << "eventFlow " + d.toHex(); }
    void gravarDataHora() override { fLog << "gravarDataHora"; }
    void lerDataHora() override { fLog << "lerDataHora"; }
    void respostaDataHora(const QByteArray& d) override { fLog << "respostaDataHora " + d.toHex(); }
    void resetar() override { fLog << "resetar"; }
    // The character is written as itself, not as a number.
    void falhaTransferencia(char c) override { fLog << QStringLiteral("falhaTransferencia %1").arg(c); }

protected:
    QStringList& fLog;
};

