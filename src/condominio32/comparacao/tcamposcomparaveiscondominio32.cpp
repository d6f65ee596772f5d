/*
 * Describes the fields of the condominium-32 editor's position and system parameters. Each
 * definition pairs a parameter id with page and parameter labels, a codec that shows bytes as text
 * and turns typed text back into bytes, and whether the central receives the value. monta builds a
 * TCampo with key, row label, address and width for one position. campoCondominio32 finds one
 * definition by name, camposCondominio32 expands all of them over a position list, and the
 * comparable list keeps only the transferred fields, with the system password hidden. Positions
 * come from the connected central's extension list, or 0..31 when none is known.
 */
#include "condominio32/comparacao/tcamposcomparaveiscondominio32.h"

#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "condominio32/tparametroscondominio32.h"

#include <QRegularExpression>

namespace {

using I = TIdParametroCond32;
namespace C = TConversoesCond32;

// True when t has at most maximo characters and all of them are ASCII digits; the empty string
// passes.
bool soDigitos(const QString& t, int maximo)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]*$"));
    return t.size() <= maximo && re.match(t).hasMatch();
}

// Each codec function builds its codec once, in a function-local static, and returns the same
// pointer on every later call.
TCodecPtr codecFlexivel()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::textoFlexivel(b); },
        [](const QString& t, const QByteArray&) {
            // Up to six digits, the empty text included; the third function passes the text
            // through suprimeZerosEsquerda.
            if (!soDigitos(t, 6))
                return TValorCampo::recusa(QStringLiteral("O número flexível tem até 6 dígitos."));
            return TValorCampo{C::flexivelParaBytes(t), {}};
        },
        [](const QString& t) { return C::suprimeZerosEsquerda(t, false); },
        {},
    });
    return c;
}

TCodecPtr codecSenhaRamal()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::textoSenhaRamal(b); },
        [](const QString& t, const QByteArray&) {
            // An empty password is stored as two 0xFF bytes; any other text must be exactly four
            // digits, packed by empacota.
            if (t.isEmpty())
                return TValorCampo{QByteArray(2, char(0xFF)), {}};
            if (t.size() != 4 || !soDigitos(t, 4))
                return TValorCampo::recusa(QStringLiteral("Senha deve ter 4 dígitos!"));
            return TValorCampo{C::empacota(t), {}};
        },
        {},
        {},
    });
    return c;
}

TCodecPtr codecCategoria()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) {
            // An empty value is looked up as byte 0xFF; an index outside the category list gives
            // an empty string through value().
            return C::itensCategoria().value(C::indiceCategoria(b.isEmpty() ? 0xFF : quint8(b.at(0))));
        },
        [](const QString& t, const QByteArray&) {
            // Only texts of the category list are accepted, each stored as the single byte that
            // byteCategoria gives.
            if (!C::itensCategoria().contains(t))
                return TValorCampo::recusa(QStringLiteral("Categoria inválida."));
            return TValorCampo{QByteArray(1, char(C::byteCategoria(t))), {}};
        },
        {},
        C::itensCategoria(),
    });
    return c;
}

TCodecPtr codecFlash()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return b.isEmpty() ? QString() : C::textoFlash(quint8(b.at(0))); },
        [](const QString& t, const QByteArray&) {
            if (t.isEmpty() || !soDigitos(t, 4))
                return TValorCampo::recusa(QStringLiteral("Tempo de flash inválido."));
            // Only the first digit is stored, as its numeric value: "5" and "500" both give byte
            // 5.
            return TValorCampo{QByteArray(1, char(t.at(0).digitValue())), {}};
        },
        [](const QString& t) { return C::corrigeFlash(t); },
        {},
    });
    return c;
}

TCodecPtr codecSenhaSistema()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::textoSenhaSistema(b); },
        [](const QString& t, const QByteArray&) {
            // The empty text passes soDigitos, so it also reaches senhaSistemaParaBytes.
            if (!soDigitos(t, 4))
                return TValorCampo::recusa(QStringLiteral("A senha de sistema tem 4 dígitos."));
            return TValorCampo{C::senhaSistemaParaBytes(t), {}};
        },
        {},
        {},
    });
    return c;
}

const QStringList& itensNoturno()
{
    static const QStringList l = {QStringLiteral("Desativado"), QStringLiteral("Ativado")};
    return l;
}

TCodecPtr codecNoturno()
{
    // Byte 1 shows "Ativado"; any other byte, or no byte, shows "Desativado". Writing stores the
    // item's index, 0 or 1.
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return itensNoturno().value(!b.isEmpty() && quint8(b.at(0)) == 1 ? 1 : 0); },
        [](const QString& t, const QByteArray&) {
            const int i = int(itensNoturno().indexOf(t));
            if (i < 0)
                return TValorCampo::recusa(QStringLiteral("Modo noturno inválido."));
            return TValorCampo{QByteArray(1, char(i)), {}};
        },
        {},
        itensNoturno(),
    });
    return c;
}

// The page shows the flexible number of the doorman's position (which needs
// the extension list); the comparison shows the position itself.
TCodecPtr codecPortaria()
{
    // Display only, with no write function; a negative physical number shows as "nenhum".
    static const TCodecPtr c = TCodecCampo::soMostra([](const QByteArray& b) {
        const int n = C::numFisicoPortaria(b);
        return n < 0 ? QStringLiteral("nenhum") : QString::number(n);
    });
    return c;
}

// The page shows the password as asterisks; a difference is all it may tell.
TCodecPtr codecSenhaComparada()
{
    // Every value shows as four asterisks, so two different passwords show the same text.
    static const TCodecPtr c = TCodecCampo::soMostra([](const QByteArray&) { return QString(4, QLatin1Char('*')); });
    return c;
}

// One row of the field table; codec is a function pointer so each static codec is built on first
// use, and transferido false keeps a field out of the comparison.
struct TDefinicao
{
    I id;
    const char* pagina;
    const char* parametro;
    TCodecPtr (*codec)();
    bool transferido;
};

const TDefinicao definicoes[] = {
    {I::NumFlexivel, "Configuração de numeração flexível", "Número flexível", codecFlexivel, true},
    {I::NumSenha, "Configuração de senha de usuário", "Senha", codecSenhaRamal, false},
    {I::ConfigCategoria, "Configuração de categoria", "Categoria", codecCategoria, true},
    {I::TempFlash, "Configurações do tempo de flash", "Tempo de flash", codecFlash, true},
    {I::SenhaRozavorovir, "Configurações gerais", "Senha de sistema", codecSenhaSistema, true},
    {I::NumPortaria, "Configurações gerais", "Ramal portaria", codecPortaria, true},
    {I::NoturnoPortaria, "Configurações gerais", "Modo noturno portaria", codecNoturno, true},
};

TCampo monta(const TDefinicao& d, int p)
{
    const bool posicao = eParametroDePosicao(d.id);
    TCampo c;
    // System parameters use index -1 in their key and entry 0 for their address, so one field
    // covers the whole central whatever p is.
    c.chave = TCampo::chavePosicao(campoCond32(d.id).nome, posicao ? p : -1);
    c.pagina = QString::fromUtf8(d.pagina);
    // Position rows get a three-digit, zero-padded label, e.g. position 7 gives "Ramal 007".
    c.linha = posicao ? QStringLiteral("Ramal %1").arg(p, 3, 10, QLatin1Char('0')) : QStringLiteral("Sistema");
    c.parametro = QString::fromUtf8(d.parametro);
    c.endereco = enderecoCond32(d.id, posicao ? p : 0);
    c.largura = campoCond32(d.id).largura;
    c.codec = d.codec();
    c.forma = TFormatoItem::TForma::ComBastidor;
    // Every field is fixed to cabinet 0, in the ComBastidor item form with a finalizer.
    c.bastidor = 0;
    c.finalizador = true;
    c.transferido = d.transferido;
    return c;
}

// A position is valid when the position record's indice maps it to a non-negative entry.
bool posicaoValida(int p) { return TGeometriaCondominio32::registros[TGeometriaCondominio32::Posicao].indice(p) >= 0; }

} // namespace

std::optional<TCampo> campoCondominio32(const char* nome, int p)
{
    for (const TDefinicao& d : definicoes)
        if (qstrcmp(campoCond32(d.id).nome, nome) == 0) {
            // An unknown name, or a position parameter with an out-of-range position, gives
            // nullopt; system parameters ignore p.
            if (eParametroDePosicao(d.id) && !posicaoValida(p))
                return std::nullopt;
            return monta(d, p);
        }
    return std::nullopt;
}

QList<TCampo> camposCondominio32(const QList<int>& posicoes)
{
    QList<TCampo> campos;
    for (const TDefinicao& d : definicoes) {
        // Fields follow definition order: system parameters once, position parameters once per
        // valid position, so a position repeated in the input gives repeated fields.
        if (!eParametroDePosicao(d.id)) {
            campos << monta(d, 0);
            continue;
        }
        for (int p : posicoes)
            if (posicaoValida(p))
                campos << monta(d, p);
    }
    return campos;
}

QList<TCampoComparavel> camposComparaveisCondominio32(const QList<int>& posicoes)
{
    QList<TCampoComparavel> campos;
    for (TCampo c : camposCondominio32(posicoes)) {
        // NumSenha is defined with transferido false, so the user password never appears in the
        // comparison.
        if (!c.transferido)
            continue;
        // The system password stays in the list, but it is compared through the asterisk codec.
        if (c.chave == QLatin1String("SenhaRozavorovir"))
            c.codec = codecSenhaComparada();
        campos << c;
    }
    return campos;
}

QList<int> posicoesCondominio32Atual()
{
    QList<int> posicoes;
    // Entries whose physical number retornaNumFisico cannot give (negative) are skipped.
    if (TCpuCondominio32::existe())
        for (const QString& e : TCpuCondominio32::getInstance()->fListaRamaisBast00) {
            const int p = TE2PromCondominio32::retornaNumFisico(e);
            if (p >= 0)
                posicoes << p;
        }
    // With no CPU instance, or no usable entry, the 32 positions 0..31 are used.
    if (posicoes.isEmpty())
        for (int p = 0; p < 32; ++p)
            posicoes << p;
    return posicoes;
}

QList<TCampoComparavel> camposComparaveisCondominio32Atual()
{
    return camposComparaveisCondominio32(posicoesCondominio32Atual());
}
