/*
 * Checks the PABX and Condomínio 32 field checks on byte images. A clean image must report no
 * problem. Each case then alters a copy, and the first problem must carry the expected key and
 * message, or there must be none when the key is empty. The PABX image is built and changed
 * through the TE2PromPabx writers, while the Condomínio 32 one is patched at raw addresses. A last
 * test checks the one-line text the command line prints for a problem.
 */
#include "comum/impressao_qt.h"
#include "comum/primeiro_problema.h"
#include "condominio32/tconferenciacondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "modelos/tregistromodelos.h"
#include "pabx/modelo/tconferenciapabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/te2prompabx.h"
#include "tmodeloscli.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Turns hex digit text into bytes, for raw patches such as "12FF".
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

struct TCaso
{
    const char* nome;
    // Changes the image in place; the check then runs on the result.
    std::function<void(QByteArray&)> altera;
    QString chave; // empty: no problem
    QString mensagem;
};

// Each case's first problem, on a clean image changed by the case.
void confereCasos(const QByteArray& limpa, const QList<TCaso>& casos,
                  const std::function<QList<TProblemaCampo>(const QByteArray&)>& confere)
{
    // The base image must pass first, or a case's problem could come from the base rather than
    // from its change; the failure names the first key found.
    ASSERT_TRUE(confere(limpa).isEmpty()) << confere(limpa).value(0).chave.toStdString();
    for (const TCaso& c : casos) {
        // Each case starts from its own copy of the clean image, so changes never add up across
        // cases.
        QByteArray imagem = limpa;
        c.altera(imagem);
        const QList<TProblemaCampo> problemas = confere(imagem);
        esperaPrimeiroProblema(problemas, c.chave, c.mensagem, c.nome);
    }
}

// The twelve physical extensions the PABX check covers; index 10 in this list is extension 30.
const QList<int> ramaisPabx = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// Every extension numbered by its physical number, 4-digit passwords, no diversion.
QByteArray pabxLimpa()
{
    TE2PromPabx e;
    for (int r : ramaisPabx) {
        TConversoesRamalPabx::gravaNumFlexivel(e, r, QString::number(r));
        TConversoesRamalPabx::gravaSenha(e, r, "1234");
        TServicosRamalPabx::gravaConfigDesvio(e, r, 0);
        TServicosRamalPabx::gravaNumDesvio(e, r, "", {});
    }
    return e.getMatrizProg();
}

// Round trip through TE2PromPabx: loads the bytes, applies the field writers in f, and stores the
// result back into imagem.
void naPabx(QByteArray& imagem, const std::function<void(TE2PromPabx&)>& f)
{
    TE2PromPabx e;
    e.setMatrizProq(imagem);
    f(e);
    imagem = e.getMatrizProg();
}

TEST(ConferenciaPabx, UmProblemaPorImagemPelaChave)
{
    using namespace TConferenciaPabx;
    // "senha incompleta" patches NumSenha at index 10, which is extension 30 in ramaisPabx, hence
    // key NumSenha[30]. Config 2 without a number lacks a destination, while config 4 (voice mail)
    // needs none.
    const QList<TCaso> casos = {
        {"zero", [](QByteArray& i) { naPabx(i, [](TE2PromPabx& e) { TConversoesRamalPabx::gravaNumFlexivel(e, 23, "0000"); }); },
         "NumFlexivel[23]", msgFlexivelZero},
        // "0201" and "201" are one stored number; the first of the two is named.
        {"repetido", [](QByteArray& i) {
             naPabx(i, [](TE2PromPabx& e) {
                 TConversoesRamalPabx::gravaNumFlexivel(e, 22, "0201");
                 TConversoesRamalPabx::gravaNumFlexivel(e, 27, "201");
             });
         },
         "NumFlexivel[22]", msgFlexivelRepetido},
        {"desvio sem número", [](QByteArray& i) { naPabx(i, [](TE2PromPabx& e) { TServicosRamalPabx::gravaConfigDesvio(e, 25, 2); }); },
         "NumDesvio[25]", msgSemDestino},
        {"voice mail sem número", [](QByteArray& i) { naPabx(i, [](TE2PromPabx& e) { TServicosRamalPabx::gravaConfigDesvio(e, 25, 4); }); },
         "", ""},
        {"desvio com número", [](QByteArray& i) {
             naPabx(i, [](TE2PromPabx& e) {
                 TServicosRamalPabx::gravaConfigDesvio(e, 25, 1);
                 TServicosRamalPabx::gravaNumDesvio(e, 25, "3344", {});
             });
         },
         "", ""},
        {"senha incompleta", [](QByteArray& i) { i.replace(TE2PromPabx::getAddrParametro(TIdParametroPabx::NumSenha, 10), 4, hex("0102FFFF")); },
         "NumSenha[30]", msgSenhaIncompleta},
    };
    // Pairs each extension's stored flexible number with its physical number joined by "-", and
    // passes the list to the check together with the extension list.
    confereCasos(pabxLimpa(), casos, [](const QByteArray& imagem) {
        TE2PromPabx e;
        e.setMatrizProq(imagem);
        QStringList flexiveis;
        for (int r : ramaisPabx)
            flexiveis << TConversoesRamalPabx::leNumFlexivel(e, r) + "-" + QString::number(r);
        return confere(e, ramaisPabx, flexiveis);
    });
}

TEST(ConferenciaCondominio32, UmProblemaPorImagemPelaChave)
{
    namespace K = TConferenciaCondominio32;
    using I = TIdParametroCond32;
    QList<int> posicoes;
    TE2PromCondominio32 e;
    // Starts from a zeroed image, then writes every position's flexible number over it.
    e.zeraMatriz();
    QByteArray limpa = e.getMatrizProg();
    // For p = 9 the bytes are 00 01 09, the packed digits of 109.
    for (int p = 0; p < 32; ++p) {
        posicoes << p;
        // 100 + p, packed digits
        limpa.replace(enderecoCond32(I::NumFlexivel, p), 3, QByteArray::fromHex(QStringLiteral("0001%1").arg(p, 2, 10, QLatin1Char('0')).toLatin1()));
    }
    // Builds a case that writes three raw bytes at position p's flexible number. "000103" equals
    // position 3's number, so position 9 repeats it; "FFFFFF" is no number and gives no problem.
    const auto flexivel = [](int p, const char* bytes) {
        return [p, bytes](QByteArray& i) { i.replace(enderecoCond32(I::NumFlexivel, p), 3, hex(bytes)); };
    };
    const QList<TCaso> casos = {
        {"zero", flexivel(4, "000000"), "NumFlexivel[4]", K::msgFlexivelZero},
        {"repetido", flexivel(9, "000103"), "NumFlexivel[9]", K::msgFlexivelRepetido},
        {"sem número", flexivel(9, "FFFFFF"), "", ""},
        {"senha incompleta", [](QByteArray& i) { i.replace(enderecoCond32(I::NumSenha, 6), 2, hex("12FF")); },
         "NumSenha[6]", K::msgSenhaIncompleta},
    };
    // Captures posicoes by reference; it holds positions 0 to 31.
    confereCasos(limpa, casos, [&](const QByteArray& imagem) { return K::confere(imagem, posicoes); });
}

// What the command line prints: the field's page, row and parameter, the
// editor's message on one line; a key no catalogue lists stands for itself.
TEST(ConferenciaModelos, LinhaDoProblema)
{
    // The models must be registered before the registry is read.
    registraModelosCli();
    for (const TDescritorModelo* d : TRegistroModelos::todos())
        EXPECT_TRUE(d->confereGravacao) << d->nome.toStdString();
    const TDescritorModelo& pabx = *TRegistroModelos::porModelo(tmPabx);
    // The key NumFlexivel[21] is turned into its page, the row "Ramal 21" and the parameter name,
    // followed by the message.
    const QString linha = linhaDoProblema(pabx, 0, {"NumFlexivel[21]", "Número flexível já existe!"});
    EXPECT_TRUE(linha.endsWith(" | Ramal 21 | Número flexível: Número flexível já existe!")) << linha.toStdString();
    // A key no catalogue lists is printed as it is, and "\r" in the message becomes a space.
    EXPECT_EQ(linhaDoProblema(pabx, 0, {"Outro", "a\rb"}), "Outro: a b");
    EXPECT_EQ(primeiroProblema(pabx, 0, {}), "");
}

} // namespace
