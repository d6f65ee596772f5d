/*
 * Checks a PABX programming image for three kinds of problem on a list of extensions and reports
 * each one as a field key plus a message. The key comes from `TCampo::chavePosicao` with the field
 * name and the physical extension number. `confere` joins the flexible-number, forwarding and
 * password results in that order.
 */
#include "pabx/modelo/tconferenciapabx.h"

#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/te2prompabx.h"

namespace TConferenciaPabx {

namespace {
QString chave(const char* nome, int ramal) { return TCampo::chavePosicao(nome, ramal); }
} // namespace

// Reads every stored number first, so each comparison below uses the stored values. Example:
// extensions 21, 22 and 23 holding "30", "30" and "" give msgFlexivelRepetido for both 21 and 22,
// and nothing for 23.
QList<TProblemaCampo> flexiveis(const TE2PromPabx& e2, const QList<int>& ramais)
{
    QStringList numeros;
    for (int r : ramais)
        numeros << TConversoesRamalPabx::leNumFlexivel(e2, r);
    QList<TProblemaCampo> problemas;
    for (int i = 0; i < ramais.size(); ++i) {
        const QString& n = numeros.at(i);
        if (n.isEmpty())
            continue;
        // A stored "0" gets only the zero message and is not also checked for repeats.
        if (n == QLatin1String("0")) {
            problemas.append({chave("NumFlexivel", ramais.at(i)), msgFlexivelZero});
            continue;
        }
        for (int j = 0; j < ramais.size(); ++j)
            if (j != i && ramais.at(j) != ramais.at(i) && numeros.at(j) == n) {
                problemas.append({chave("NumFlexivel", ramais.at(i)), msgFlexivelRepetido});
                break;
            }
    }
    return problemas;
}

QList<TProblemaCampo> desvios(const TE2PromPabx& e2, const QList<int>& ramais, const QStringList& endFlexivelRamais)
{
    QList<TProblemaCampo> problemas;
    // Flagged only when the forwarding option needs a destination and no number resolves for it;
    // `endFlexivelRamais` is passed through to that lookup.
    for (int r : ramais)
        if (TServicosRamalPabx::opcaoPedeDestino(TServicosRamalPabx::retornaOpcaoDesvio(e2, r))
            && TServicosRamalPabx::retornaNumDesvio(e2, r, endFlexivelRamais).isEmpty())
            problemas.append({chave("NumDesvio", r), msgSemDestino});
    return problemas;
}

QList<TProblemaCampo> senhas(const TE2PromPabx& e2, const QList<int>& ramais)
{
    QList<TProblemaCampo> problemas;
    for (int r : ramais) {
        const qsizetype n = TNumeracaoPabx::bytesParaDigitos(e2.getNumSenha(r)).size();
        // Zero digits means no password, and four or more passes; "12" has two digits and is
        // flagged.
        if (n > 0 && n < 4)
            problemas.append({chave("NumSenha", r), msgSenhaIncompleta});
    }
    return problemas;
}

QList<TProblemaCampo> confere(const TE2PromPabx& e2, const QList<int>& ramais, const QStringList& endFlexivelRamais)
{
    return flexiveis(e2, ramais) + desvios(e2, ramais, endFlexivelRamais) + senhas(e2, ramais);
}

} // namespace TConferenciaPabx
