/*
 * Converts the extension service pages (category, diversion, flash time, alarm clock, hunt group,
 * hotline, private speed dial and feature switches) to and from the extension records of
 * TE2PromPabx. Number fields are encoded by TDigitosPabx in larguraNumero bytes. A diversion
 * destination that names a known extension is stored as that extension's physical number instead.
 * The feature switches are entries of tabelaChaves, which TChavesRamalPabx finds by page and reads
 * or writes through getParametro and setParametro.
 */
#include "pabx/paginas/tservicosramalpabx.h"

#include "pabx/paginas/tdigitospabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/te2prompabx.h"

#include <array>

namespace {
constexpr char nenhum = char(0xFF);
constexpr int qtdeOpcoesDesvio = 4;
constexpr int primeiroGrupo = 61;
constexpr int ultimoGrupo = 66;
} // namespace

// ---- category ------------------------------------------------------------------

void TServicosRamalPabx::gravaCategoria(TE2PromPabx& e2, int ramal, quint8 categoria, const TTabelas& tabelas)
{
    // The record is the category byte followed by one 00/01 byte per entry of tabelas.
    QByteArray v(1, char(categoria));
    for (bool t : tabelas)
        v.append(t ? '\x01' : '\x00');
    e2.setConfigCategoria(ramal, v);
}

TServicosRamalPabx::TCategoriaRamal TServicosRamalPabx::carregaCategoria(const TE2PromPabx& e2, int ramal)
{
    const QByteArray v = e2.getConfigCategoria(ramal);
    TCategoriaRamal c;
    bool alguma = false;
    for (int i = 0; i < 6; ++i) {
        // Only a byte of exactly 01 marks a table; missing bytes read false.
        c.tabelas[i] = v.size() > i + 1 && v.at(i + 1) == '\x01';
        alguma = alguma || c.tabelas[i];
    }
    const int b = v.isEmpty() ? 0 : quint8(v.at(0));
    // Any marked table makes the item SemiPrivilegiado whatever the first byte holds. Otherwise a
    // byte up to Privilegiado is the item, and a larger byte reads -1.
    c.item = alguma ? SemiPrivilegiado : (b <= Privilegiado ? b : -1);
    return c;
}

// ---- diversion -------------------------------------------------------------------

bool TServicosRamalPabx::gravaNumDesvio(TE2PromPabx& e2, int ramal, const QString& texto,
                                        const QStringList& endFlexivelRamais)
{
    // A text equal to the flexible part of a list entry maps to its physical number; 0 means an
    // empty text or no match. With "201-20" in the list, "201" stores 0x14 followed by FF. Any
    // other text is stored as digits, an empty text clears the field with FF, and text that cannot
    // be encoded returns false without writing.
    const int fisico = texto.isEmpty() ? 0 : TNumeracaoPabx::retornaNumFisicoCorrespondente(endFlexivelRamais, texto);
    QByteArray v;
    if (fisico >= 1)
        v = QByteArray(1, char(fisico)) + QByteArray(larguraNumero - 1, nenhum);
    else
        v = TDigitosPabx::digitosParaBytes(texto, larguraNumero);
    if (v.isEmpty())
        return false;
    e2.setNumDesvio(ramal, v);
    return true;
}

void TServicosRamalPabx::gravaConfigDesvio(TE2PromPabx& e2, int ramal, int item)
{
    if (item < 0 || item > qtdeOpcoesDesvio)
        return;
    // The options are stored one-hot: item 0 writes all 00, and item 2 writes 00 01 00 00.
    QByteArray v(qtdeOpcoesDesvio, '\x00');
    if (item > 0)
        v[item - 1] = '\x01';
    e2.setConfigDesvio(ramal, v);
}

QString TServicosRamalPabx::retornaNumDesvio(const TE2PromPabx& e2, int ramal, const QStringList& endFlexivelRamais)
{
    QByteArray v = e2.getNumDesvio(ramal);
    // Removing the FF filler leaves only the meaningful bytes.
    v.replace(QByteArray(1, nenhum), QByteArray());
    if (v.isEmpty())
        return {};
    // A first byte of 10 or more cannot be a single digit value, so it is looked up as a physical
    // extension number.
    if (quint8(v.at(0)) >= 10) {
        const QString flex = TNumeracaoPabx::retornaNumFlexivelCorrespondente(endFlexivelRamais, quint8(v.at(0)));
        // A byte that names no known extension is shown as stored, so that
        // committing the page does not wipe the destination.
        if (!flex.isEmpty())
            return flex;
    }
    return TDigitosPabx::bytesParaNumero(v);
}

int TServicosRamalPabx::retornaOpcaoDesvio(const TE2PromPabx& e2, int ramal)
{
    const QByteArray v = e2.getConfigDesvio(ramal);
    // The first 01 gives the option; when no byte is 01 the result is 0.
    for (int i = 0; i < v.size() && i < qtdeOpcoesDesvio; ++i)
        if (v.at(i) == '\x01')
            return i + 1;
    return 0;
}

// ---- flash ------------------------------------------------------------------------

void TServicosRamalPabx::gravaTempoFlash(TE2PromPabx& e2, int ramal, const QString& texto)
{
    bool ok = false;
    const int ms = texto.trimmed().toInt(&ok);
    // Stored in 10 ms units. Inside the range the division truncates, so a time ending in 5 reads
    // back 5 ms lower. An unparsable or out-of-range text stores flashPadrao.
    const int valor = ok && ms >= flashMinimo && ms <= flashMaximo ? ms / 10 : flashPadrao / 10;
    e2.setNumTempoFlash(ramal, QByteArray(1, char(valor)));
}

int TServicosRamalPabx::retornaTempoFlash(const TE2PromPabx& e2, int ramal)
{
    const QByteArray v = e2.getNumTempoFlash(ramal);
    // An empty record reads 0 ms.
    return v.isEmpty() ? 0 : quint8(v.at(0)) * 10;
}

int TServicosRamalPabx::ajustaTempoFlash(const QString& texto)
{
    bool ok = false;
    const int ms = texto.trimmed().toInt(&ok);
    if (!ok)
        return flashPadrao;
    return qBound(flashMinimo, ms, flashMaximo);
}

// ---- alarm clock ------------------------------------------------------------------

QByteArray TServicosRamalPabx::horarioParaBytes(int hora, int minuto)
{
    QByteArray v;
    // Hour and minute are clamped, and a third byte of 00 follows them.
    v.append(char(qBound(0, hora, 23)));
    v.append(char(qBound(0, minuto, 59)));
    v.append('\x00');
    return v;
}

void TServicosRamalPabx::gravaDespertador(TE2PromPabx& e2, int ramal, const TDespertador& d)
{
    // No option chosen (a stored value the list does not know) keeps the stored one.
    const QByteArray atual = e2.getConfigDespertador(ramal);
    // The new record is the option byte followed by the three bytes of horarioParaBytes.
    const char opcao = d.opcao >= 0 ? char(d.opcao) : (atual.isEmpty() ? '\x00' : atual.at(0));
    e2.setConfigDespertador(ramal, QByteArray(1, opcao) + horarioParaBytes(d.hora, d.minuto));
}

TServicosRamalPabx::TDespertador TServicosRamalPabx::carregaDespertador(const TE2PromPabx& e2, int ramal)
{
    const QByteArray v = e2.getConfigDespertador(ramal);
    TDespertador d;
    // A record shorter than three bytes leaves the TDespertador defaults. An option byte above 5
    // reads -1, so gravaDespertador keeps it when the page is written back.
    if (v.size() >= 3) {
        d.opcao = quint8(v.at(0)) <= 5 ? quint8(v.at(0)) : -1;
        d.hora = quint8(v.at(1));
        d.minuto = quint8(v.at(2));
    }
    return d;
}

// ---- hunt group ------------------------------------------------------------------

void TServicosRamalPabx::gravaGrupo(TE2PromPabx& e2, int ramal, int item)
{
    // Item 0 stores FF (no group), and items 1..6 store group bytes 61..66, so item 2 stores 62.
    // Any other item writes nothing.
    if (item < 0 || item > ultimoGrupo - primeiroGrupo + 1)
        return;
    e2.setNumGrupo(ramal, QByteArray(1, item == 0 ? nenhum : char(primeiroGrupo + item - 1)));
}

int TServicosRamalPabx::carregaGrupo(const TE2PromPabx& e2, int ramal)
{
    const QByteArray v = e2.getNumGrupo(ramal);
    // -1 marks an empty or unknown record, which is different from 0, no group.
    if (v.isEmpty())
        return -1;
    const int b = quint8(v.at(0));
    if (b == 0xFF)
        return 0;
    return b >= primeiroGrupo && b <= ultimoGrupo ? b - primeiroGrupo + 1 : -1;
}

// ---- hotline and speed dial -----------------------------------------------------------

bool TServicosRamalPabx::gravaHotline(TE2PromPabx& e2, int ramal, const QString& texto)
{
    // Text that cannot be encoded returns false and leaves the stored hotline.
    const QByteArray v = TDigitosPabx::digitosParaBytes(texto, larguraNumero);
    if (v.isEmpty())
        return false;
    e2.setNumHotline(ramal, v);
    return true;
}

QString TServicosRamalPabx::carregaHotline(const TE2PromPabx& e2, int ramal)
{
    return TDigitosPabx::bytesParaNumero(e2.getNumHotline(ramal));
}

void TServicosRamalPabx::gravaAgendaParticular(TE2PromPabx& e2, int ramal, const QStringList& contatos)
{
    const QByteArray atual = e2.getNumAgendaParticular(ramal);
    QByteArray v;
    // Each slot of larguraNumero bytes is rebuilt. A contact that cannot be encoded keeps its
    // stored slot, while a missing contact reads as empty text, which is valid and clears the slot
    // to FF.
    for (int k = 0; k < qtdeContatos; ++k) {
        const QByteArray entrada = TDigitosPabx::digitosParaBytes(contatos.value(k), larguraNumero);
        v += entrada.isEmpty() ? atual.mid(k * larguraNumero, larguraNumero) : entrada;
    }
    e2.setNumAgendaParticular(ramal, v);
}

QStringList TServicosRamalPabx::carregaAgendaParticular(const TE2PromPabx& e2, int ramal)
{
    const QByteArray v = e2.getNumAgendaParticular(ramal);
    QStringList l;
    // Each slot is decoded on its own, so slot k lands at index k even when earlier slots are
    // empty.
    for (int k = 0; k < qtdeContatos; ++k)
        l << TDigitosPabx::bytesParaNumero(v.mid(k * larguraNumero, larguraNumero));
    return l;
}

// ---- feature switches ------------------------------------------------------------------

namespace {
using I = TIdParametroPabx;
// Each entry pairs the number daPagina matches with widget names, a label, the parameter and two
// bytes. The byte pairs differ between entries, so the meaning of a ticked box comes from the
// entry and not from a fixed 00/01.
constexpr std::array<TChaveRamalPabx, 8> tabelaChaves = {{
    {11, "scrCadeadoEletronico", "gbBloqCadeadoRamal", "chkCadeadoEletrRamal", "chkCadEletRamalInd",
     "Cadeado eletrônico", I::BloqCadeadoEletronico, 0x01, 0x00},
    {12, "scrVoiceMail", "gbBloqVoiceMailRamal", "chkVoiceMailRamal", "chkVoiceMailRamalInd", "Voice mail",
     I::BloqVoiceMail, 0x00, 0x01},
    {13, "scrIntercalacao", "gbBloqIntercalacaoRamal", "chkIntercalacaoRamal", "chkIntercalacaoRamalInd",
     "Intercalação", I::BloqIntercalacao, 0x00, 0x01},
    {14, "scrRotaExecutiva", "gbBloqRotaExecRamal", "chkRotaExecRamal", "chkRotaExecRamalInd", "Rota executiva",
     I::BloqRotaExecutiva, 0x00, 0x01},
    {15, "scrNaoPerturbe", "gbBloqNaoPerturbeRamal", "chkNaoPerturbeRamal", "chkNaoPertubeRamalInd",
     "Não Perturbe", I::BloqNaoPerturbe, 0x02, 0x00},
    {16, "scrCapturaChamada", "gbBloqCapturaRamal", "chkCapturaChamadaRamal", "chkCapturaChamadaRamalInd",
     "Captura de chamada", I::BloqCaptura, 0x00, 0x01},
    {17, "scrDifusaoMsg", "gbBloqDifusaoRamal", "chkDifusaoMsgRamal", "chkDifusaoMsgsRamalInd",
     "Difusão de mensagens", I::BloqDifusaoMensagens, 0x00, 0x01},
    {20, "scrRotaEspecial", "gbBloqRotaEspecial", "chkRotaEspecial", "chkRotaEspecialRamalInd", "Rota especial",
     I::BloqRotaEspecial, 0x00, 0x01},
}};
} // namespace

std::span<const TChaveRamalPabx> TChavesRamalPabx::chaves() { return tabelaChaves; }

const TChaveRamalPabx* TChavesRamalPabx::daPagina(int sub)
{
    // A page with no switch gives nullptr.
    for (const TChaveRamalPabx& c : tabelaChaves)
        if (c.sub == sub)
            return &c;
    return nullptr;
}

void TChavesRamalPabx::grava(TE2PromPabx& e2, const TChaveRamalPabx& c, int ramal, bool ligado)
{
    e2.setParametro(c.campo, ramal, QByteArray(1, char(ligado ? c.ligado : c.desligado)));
}

bool TChavesRamalPabx::carrega(const TE2PromPabx& e2, const TChaveRamalPabx& c, int ramal)
{
    const QByteArray v = e2.getParametro(c.campo, ramal);
    // Only the exact ligado byte reads as on; any other stored byte, or an empty record, reads as
    // off.
    return !v.isEmpty() && quint8(v.at(0)) == c.ligado;
}
