#pragma once

// Small helpers the command files share.
#include "imagem/tarquivoprogramacao.h"

#include <QString>
#include <cstdio>

namespace TCliComum {

inline void escreve(FILE* f, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), f);
    std::fflush(f);
}

// Messages break lines with '\r' as the windows' do; a terminal wants '\n'.
inline QString linhas(QString texto)
{
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

inline const QString msgArquivoRecusado = QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel);

// Exit codes.
inline constexpr int codigoFalha = 1;
inline constexpr int codigoUso = 2;
inline constexpr int codigoDiferencas = 3;
inline constexpr int codigoProblemas = 4;
inline constexpr int codigoBackupIncompleto = 5;

} // namespace TCliComum
