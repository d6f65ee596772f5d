#include "shell/nucleo/tmodeloscliente.h"

TModeloCliente modeloDoCliente(const QString& nome)
{
    if (nome == TNomesModelo::pabx)
        return {tmPabx, false};
    if (nome == TNomesModelo::condominio)
        return {tmCondominio, true};
    if (nome == TNomesModelo::condominio32 || nome == QLatin1String("TRIVANO 32"))
        return {tmCondominio32, true};
    return {tmCondominio32Lite, true};
}

QString suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor)
{
    QString r = numFlexivel;
    const bool soZeros = !r.isEmpty() && r.count(QLatin1Char('0')) == r.size();
    if (!soZeros) {
        qsizetype i = 0;
        while (i < r.size() && r.at(i) == QLatin1Char('0'))
            ++i;
        r.remove(0, i);
    }
    if (r.size() >= 2 && r.size() <= 6 && soZeros)
        return carregandoValor ? QString() : QStringLiteral("0");
    return r;
}

bool versaoCond32Compativel(int versaoBaseDados, bool lite)
{
    return versaoBaseDados <= (lite ? 1 : 2);
}
