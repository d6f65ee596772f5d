/*
 * Turns each PABX parameter, for each of its ports, into a field: its caption, the page that edits
 * it, its address, width, key and a codec between its bytes and a text. A caption table gives each
 * listed parameter a label and a view kind. `mostra` renders bytes by that view, and `paraBytes`
 * parses text back into bytes of the field's width, refusing text it cannot lay out. Flash time,
 * diversion destination and diversion option get their own codecs. `campoDe` assembles one field,
 * and the three public functions differ only in which parameters and ports they walk: the compared
 * subset, every field of the image, or one named port.
 */
#include "pabx/modelo/tcamposcomparaveispabx.h"

#include "pabx/paginas/tdigitospabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/paginas/ttabelapaginaspabx.h"
#include "pabx/tparametrospabx.h"
#include "pabx/tsimpleaddresspabxfactory.h"

#include <QStringList>
#include <cctype>

namespace {

using I = TIdParametroPabx;

// How a page shows the bytes.
enum class TVista {
    Bytes,   // switches and option codes: the bytes in hex
    Numero,  // one digit string
    Tabela,  // numbers one after another, each ended by FF
    Valor,   // one byte, its decimal value
    // A flexible number: shown without leading zeros, stored right-justified with zeros to the
    // field's width.
    Flexivel,
    // A secretary: one byte holding an extension's physical number, shown as "nenhuma" when
    // outside the extension range.
    Secretaria,
};

// Caption and view of one parameter; a parameter with no entry shows its raw name and its bytes in
// hex.
struct TLegenda
{
    I id;
    const char* parametro;
    TVista vista;
    // Tables: the bytes of each entry (0: the numbers one after another).
    int passo = 0;
};

// A telephone entry of the agendas and call lists: digits, FF-padded.
constexpr int telefone = TServicosRamalPabx::larguraNumero;

// Only parameters listed here are compared, since camposComparaveisPabx skips the rest. A table
// with passo set has fixed-size telephone entries; the other tables hold numbers each followed by
// FF.
constexpr TLegenda legendas[] = {
    {I::NumFlexivel, "Número flexível", TVista::Flexivel},
    {I::NumSenha, "Senha", TVista::Numero},
    {I::NumChefeSecretaria, "Secretária", TVista::Secretaria},
    {I::ConfigCategoria, "Categoria", TVista::Bytes},
    {I::ConfigDesvio, "Tipo de desvio", TVista::Bytes},
    {I::NumTempoFlash, "Tempo de flash", TVista::Valor},
    {I::BloqCadeadoEletronico, "Cadeado eletrônico", TVista::Bytes},
    {I::ConfigDespertador, "Despertador", TVista::Bytes},
    {I::BloqVoiceMail, "Voice mail", TVista::Bytes},
    {I::BloqIntercalacao, "Intercalação", TVista::Bytes},
    {I::BloqRotaExecutiva, "Rota executiva", TVista::Bytes},
    {I::NumDesvio, "Número do desvio", TVista::Numero},
    {I::BloqAcessoDiretoChefe, "Acesso direto ao chefe", TVista::Bytes},
    {I::BloqDifusaoMensagens, "Difusão de mensagens", TVista::Bytes},
    {I::BloqNaoPerturbe, "Não perturbe", TVista::Bytes},
    {I::NumHotline, "Número do hotline", TVista::Numero},
    {I::NumAgendaParticular, "Agenda particular", TVista::Tabela, telefone},
    {I::NumGrupo, "Grupo", TVista::Valor},
    {I::BloqCaptura, "Captura de chamada", TVista::Bytes},
    {I::BloqRotaEspecial, "Rota especial", TVista::Bytes},
    {I::ConfigCapacidade, "Capacidade", TVista::Bytes},
    {I::BloqAtendimentoAutomatico, "Atendimento automático", TVista::Bytes},
    {I::BloqChamadaCobrar, "Bloqueio de chamadas a cobrar", TVista::Bytes},
    {I::ConfigDecadicoDtmf, "Discagem", TVista::Bytes},
    {I::BloqMoneySave, "Money save", TVista::Bytes},
    {I::ConfigMoneySave, "Tipo de money save", TVista::Bytes},
    {I::BloqRotaExecutivaTronco, "Rota executiva", TVista::Bytes},
    {I::ConfigRotasInteligentes, "Rotas inteligentes", TVista::Bytes},
    {I::NumTempoLoopChamadaCobrarTronco, "Tempo loop chamada a cobrar", TVista::Valor},
    {I::NumTempoEsperaLoopChamadaCobrarTronco, "Tempo espera loop chamada a cobrar", TVista::Valor},
    {I::NumSenhaRozavorovir, "Senha da central", TVista::Numero},
    {I::NumAgendaColetiva, "Agenda coletiva", TVista::Tabela, telefone},
    {I::BloqFilaTransbordo, "Fila de transbordo", TVista::Bytes},
    {I::BloqFilaTransbordoAtendida, "Fila de transbordo atendida", TVista::Bytes},
    {I::NumTempoLoopChamadaCobrar, "Tempo loop chamada a cobrar", TVista::Valor},
    {I::ConfigControleAutoTrafego, "Controle automático de tráfego", TVista::Bytes},
    {I::NumTimeoutControleAutomaticoTrafego, "Tempo do controle automático de tráfego", TVista::Valor},
    {I::NumEncAutoChamadasExternas, "Encaminhamento de chamadas externas", TVista::Tabela},
    {I::NumTransbordoGeralRamal, "Ramais do transbordo", TVista::Tabela},
    {I::NumRingsTransbordoGeral, "Toques para o transbordo", TVista::Valor},
    {I::BloqTransbordoEspera, "Transbordo em espera", TVista::Bytes},
    {I::BloqMusica, "Música de espera", TVista::Bytes},
    {I::NumPeriodoNoturnoAuto, "Período noturno", TVista::Bytes},
    {I::BloqAcessoRemoto, "Acesso remoto", TVista::Bytes},
    {I::RamalGrupoAtendedorPortariaDiurno, "Atendedor diurno", TVista::Valor},
    {I::RamalGrupoAtendedorPortariaNoturno, "Atendedor noturno", TVista::Valor},
    {I::BloqRotaInteligente, "Rota inteligente", TVista::Bytes},
    {I::NumCodOperadoraGeral, "Operadora geral", TVista::Numero},
    {I::NumCodOperadoraDDD, "Operadora DDD", TVista::Numero},
    {I::NumCodOperadoraTarifaReduzida, "Operadora tarifa reduzida", TVista::Numero},
    {I::NumCodOperadoraCelular, "Operadora celular", TVista::Numero},
    {I::NumCodOperadoraDDI, "Operadora DDI", TVista::Numero},
    {I::ConfigTipoAtendimentoGrupo, "Tipo de atendimento dos grupos", TVista::Bytes},
    {I::NumCallBack, "Números de call back", TVista::Tabela},
    {I::NumCallBlock, "Números de call block", TVista::Tabela, telefone},
    {I::NumCallOpen, "Números de call open", TVista::Tabela, telefone},
    {I::NumDDDCliente, "DDD local", TVista::Numero},
    {I::BloqIdentificacaoChamadas, "Identificação de chamadas", TVista::Bytes},
    {I::NumRingsAtendimentoAuto, "Toques para o atendimento automático", TVista::Valor},
    {I::BloqModoNoturnoAuto, "Modo noturno automático", TVista::Bytes},
    {I::NumPrefixosProgramaveisTabela1, "Tabela 1", TVista::Tabela},
    {I::NumPrefixosProgramaveisTabela2, "Tabela 2", TVista::Tabela},
    {I::NumPrefixosProgramaveisTabela3, "Tabela 3", TVista::Tabela},
    {I::NumPrefixosProgramaveisTabela4, "Tabela 4", TVista::Tabela},
    {I::NumPrefixosProgramaveisTabela5, "Tabela 5", TVista::Tabela},
    {I::NumPrefixosProgramaveisTabela6, "Tabela 6", TVista::Tabela},
    {I::TempTimeoutMoneysave, "Tempo do money save", TVista::Valor},
};

// Linear search where the first entry with the id wins; null means the parameter has no caption.
const TLegenda* legenda(I id)
{
    for (const TLegenda& l : legendas)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The text shown for a field with no value, and the only text paraBytes accepts for clearing a
// number field.
QString vazio() { return QStringLiteral("(vazio)"); }

QString mostra(TVista vista, const QByteArray& b)
{
    // An empty array shows as (vazio) whatever the view, which also keeps the at(0) reads of Valor
    // and Secretaria in range.
    if (b.isEmpty())
        return vazio();
    switch (vista) {
    case TVista::Numero: {
        const QString n = TDigitosPabx::bytesParaNumero(b);
        return n.isEmpty() ? vazio() : n;
    }
    case TVista::Flexivel: {
        QString n = TDigitosPabx::bytesParaNumero(b);
        // Zeros drop but one digit stays: "0042" shows as "42", and "0000" as "0".
        while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
            n.remove(0, 1);
        return n.isEmpty() ? vazio() : n;
    }
    case TVista::Tabela: {
        QStringList numeros;
        // Splitting on the FF byte gives one part per number; the empty parts left by runs of FF
        // padding are dropped, so two numbers and their padding show as the two numbers joined by
        // one space.
        for (const QByteArray& parte : b.split(TDigitosPabx::vazio))
            if (!parte.isEmpty())
                numeros << TDigitosPabx::bytesParaNumero(parte);
        return numeros.isEmpty() ? vazio() : numeros.join(QLatin1Char(' '));
    }
    case TVista::Valor: return QString::number(quint8(b.at(0)));
    case TVista::Secretaria: {
        const int n = quint8(b.at(0));
        // Only a byte inside the extension range names a secretary; any other byte shows as
        // "nenhuma".
        const bool ramal = n >= TGeometriaPabx::primeiroRamal && n < TGeometriaPabx::primeiroRamal + TGeometriaPabx::qtdeRamais;
        return ramal ? QString::number(n) : QStringLiteral("nenhuma");
    }
    case TVista::Bytes: break;
    }
    // Bytes view, and any parameter without a caption: upper-case hex separated by spaces, e.g.
    // "01 0A".
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

// True only for a non-empty string of ASCII digits; the empty string is false, so callers never
// pass it to toInt.
bool soAlgarismos(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

// The bytes `mostra` reads as `t` in a field of `largura` bytes, laid out as
// the pages write them; a text it would not read back is refused.
TValorCampo paraBytes(TVista vista, int largura, int passo, const QString& t)
{
    // FF over the full width: the stored form of (vazio) in the number views and of "nenhuma" for
    // a secretary.
    const QByteArray nada(largura, TDigitosPabx::vazio);
    // Only the exact text (vazio) clears a field; an empty text is refused in the number views
    // just below.
    const bool semValor = t == vazio();
    const bool numeros = vista == TVista::Numero || vista == TVista::Flexivel || vista == TVista::Tabela;
    if (numeros && t.isEmpty())
        return TValorCampo::recusa(QStringLiteral("Sem número: escreva %1.").arg(vazio()));
    switch (vista) {
    case TVista::Numero: {
        if (semValor)
            return {nada, {}};
        // An empty result from digitosParaBytes is taken as a refusal.
        const QByteArray b = TDigitosPabx::digitosParaBytes(t, largura);
        return b.isEmpty() ? TValorCampo::recusa(QStringLiteral("Número inválido!")) : TValorCampo{b, {}};
    }
    case TVista::Flexivel: {
        // The pages keep the four digits, zeros on the left included.
        if (semValor)
            return {nada, {}};
        if (!soAlgarismos(t) || t.size() > largura)
            return TValorCampo::recusa(QStringLiteral("Número flexível inválido!"));
        // E.g. "42" in a field of 4 becomes "0042" before encoding, the zeros mostra strips on the
        // way back.
        return {TDigitosPabx::digitosParaBytes(t.rightJustified(largura, QLatin1Char('0')), largura), {}};
    }
    case TVista::Tabela: {
        if (semValor)
            return {nada, {}};
        QByteArray b;
        const QStringList lista = t.split(QLatin1Char(' '));
        for (const QString& n : lista) {
            // Each number ends with FF within its entry (or right after it);
            // only the last entry may fill its bytes, nothing follows it.
            const int espaco = passo > 0 ? passo : int(n.size()) + 1;
            // Comparing addresses means only the real last element counts as last, not an equal
            // number earlier in the list.
            const bool cheia = passo > 0 && &n == &lista.last() && n.size() == espaco;
            const QByteArray entrada = TDigitosPabx::digitosParaBytes(n, espaco);
            // A number must leave room for its FF unless it is the full last entry: with passo P,
            // a P-digit number passes only at the end. Double spaces give empty numbers, which are
            // refused.
            if (n.isEmpty() || (n.size() >= espaco && !cheia) || entrada.isEmpty())
                return TValorCampo::recusa(QStringLiteral("Número inválido na tabela: \"%1\"!").arg(n));
            // Checked before appending, so b never grows past largura.
            if (b.size() + entrada.size() > largura)
                return TValorCampo::recusa(QStringLiteral("Números demais para a tabela!"));
            b += entrada;
        }
        // The rest of the field is FF; b.size() is at most largura here because of the check
        // above.
        return {b + nada.left(largura - b.size()), {}};
    }
    case TVista::Valor: {
        // At most three digits so toInt cannot overflow; anything else becomes -1 and is refused.
        const int v = soAlgarismos(t) && t.size() <= 3 ? t.toInt() : -1;
        // Only a one-byte field takes a Valor; a wider one is refused whatever the text.
        if (largura != 1 || v < 0 || v > 255)
            return TValorCampo::recusa(QStringLiteral("Valor inválido (0 a 255)!"));
        return {QByteArray(1, char(v)), {}};
    }
    case TVista::Secretaria: {
        // The pages store "nenhuma" as FF.
        if (t == QStringLiteral("nenhuma") && largura == 1)
            return {nada, {}};
        // Same three-digit limit as Valor; the number must then fall in the extension range.
        const int n = soAlgarismos(t) && t.size() <= 3 ? t.toInt() : -1;
        if (largura != 1 || n < TGeometriaPabx::primeiroRamal || n >= TGeometriaPabx::primeiroRamal + TGeometriaPabx::qtdeRamais)
            return TValorCampo::recusa(QStringLiteral("Secretária inválida!"));
        return {QByteArray(1, char(n)), {}};
    }
    case TVista::Bytes: break;
    }
    // Two hex digits a byte, one space between them.
    const QStringList partes = t.split(QLatin1Char(' '));
    QByteArray b;
    for (const QString& p : partes) {
        const QByteArray h = p.toLatin1();
        if (p.size() != 2 || !std::isxdigit(uchar(h.at(0))) || !std::isxdigit(uchar(h.at(1))))
            return TValorCampo::recusa(QStringLiteral("Bytes inválidos!"));
        b += QByteArray::fromHex(h);
    }
    // The count must match the width exactly, with no padding or truncation.
    if (b.size() != largura)
        return TValorCampo::recusa(QStringLiteral("São %1 byte(s) neste campo!").arg(largura));
    return {b, {}};
}

// The page that edits a parameter: the first page of the whole-port kind that
// sends it (the individual pages repeat what the others edit).
const TPaginaEditorPabx* paginaDe(I id)
{
    // Walks the factory's pages in order and returns the table's page for the first match. The
    // result is null when only soEscolhido steps send the parameter, which also drops it from the
    // compared fields.
    for (const TPaginaPabx& p : TSimpleAddressPabxFactory::paginas())
        for (const TPassoPaginaPabx& passo : p.passos)
            if (passo.id == id && !passo.soEscolhido)
                return TTabelaPaginasPabx::pagina(p.principal, p.subPagina);
    return nullptr;
}

// Maps index i of a parameter to its port: extensions and trunks offset from their first number. A
// system setting with several copies keeps the bare index, and a single one gives -1.
int portaDoIndice(const TParametroPabx& p, int i)
{
    switch (p.registro) {
    case TRegistroPabx::Ramal: return TGeometriaPabx::primeiroRamal + i;
    case TRegistroPabx::Tronco: return TGeometriaPabx::primeiroTronco + i;
    case TRegistroPabx::Sistema: break;
    }
    return qtdePortasPabx(p.registro) > 1 ? i : -1;
}

// ---- codecs of the pages on fields ---------------------------------------------------

using S = TServicosRamalPabx;

// Flash time: the byte counts 10 ms; a text outside 100..1000 ms (or none)
// stores 800 ms, and leaving the field brings it within range first.
TCodecPtr codecFlash()
{
    // Built once and shared by every flash field. E.g. byte 80 shows as "800"; text "255" stores
    // 25 by integer division; text "50", or text that is not a number, stores the default.
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return b.isEmpty() ? QString() : QString::number(quint8(b.at(0)) * 10); },
        [](const QString& t, const QByteArray&) {
            bool ok = false;
            const int ms = t.trimmed().toInt(&ok);
            const int v = ok && ms >= S::flashMinimo && ms <= S::flashMaximo ? ms / 10 : S::flashPadrao / 10;
            return TValorCampo{QByteArray(1, char(v)), {}};
        },
        [](const QString& t) { return QString::number(S::ajustaTempoFlash(t)); },
        {},
    });
    return c;
}

// Diversion destination: an extension is stored as its physical number and
// 18 FF, and shows as its flexible number; any other number as its digits.
TCodecPtr codecDestinoDesvio(const std::function<QStringList()>& flexiveis)
{
    // A null provider gives an empty list, so no destination maps to an extension.
    auto lista = [flexiveis] { return flexiveis ? flexiveis() : QStringList(); };
    return TCodecCampo::deFuncoes({
        [lista](const QByteArray& b) {
            QByteArray v = b;
            // All FF bytes are removed first, so an all-FF value shows empty and an extension's
            // physical byte stands alone at position 0.
            v.replace(QByteArray(1, TDigitosPabx::vazio), QByteArray());
            if (v.isEmpty())
                return QString();
            // A first byte of 10 or more is looked up as a physical extension number; with no
            // flexible match, the bytes are read as digits.
            if (quint8(v.at(0)) >= 10)
                if (const QString f = TNumeracaoPabx::retornaNumFlexivelCorrespondente(lista(), quint8(v.at(0)));
                    !f.isEmpty())
                    return f;
            return TDigitosPabx::bytesParaNumero(v);
        },
        [lista](const QString& t, const QByteArray&) {
            // Text naming a flexible number gives its physical number; a result below 1 means the
            // text is stored as digits instead.
            const int fisico = t.isEmpty() ? 0 : TNumeracaoPabx::retornaNumFisicoCorrespondente(lista(), t);
            if (fisico >= 1)
                return TValorCampo{QByteArray(1, char(fisico)) + QByteArray(S::larguraNumero - 1, TDigitosPabx::vazio), {}};
            const QByteArray v = TDigitosPabx::digitosParaBytes(t, S::larguraNumero);
            if (v.isEmpty())
                return TValorCampo::recusa(QStringLiteral("Número de destino inválido!"));
            return TValorCampo{v, {}};
        },
        {},
        {},
    });
}

// Diversion option: "Desabilitado" is 00 00 00 00, option k a 01 at byte k - 1.
TCodecPtr codecOpcaoDesvio()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) {
            // The first 01 picks the option after its position in the list; no 01 shows
            // Desabilitado. E.g. 00 01 00 00 shows "Se ocupado".
            for (int i = 0; i < b.size() && i + 1 < opcoesDesvioPabx().size(); ++i)
                if (b.at(i) == '\x01')
                    return opcoesDesvioPabx().at(i + 1);
            return opcoesDesvioPabx().first();
        },
        [](const QString& t, const QByteArray& atuais) {
            const int item = int(opcoesDesvioPabx().indexOf(t));
            if (item < 0)
                return TValorCampo::recusa(QStringLiteral("Opção de desvio inválida!"));
            // At least four bytes, or the current width if larger, all zeroed so only the chosen
            // option's flag is set. E.g. "Voice mail" (item 4) gives 00 00 00 01.
            QByteArray v(qMax(int(atuais.size()), 4), '\x00');
            if (item > 0)
                v[item - 1] = '\x01';
            return TValorCampo{v, {}};
        },
        {},
        opcoesDesvioPabx(),
    });
    return c;
}

// The codec a page binds to, where the page is on fields; else the one of how
// the page shows the bytes, read back as the pages write them.
TCodecPtr codecDe(const TParametroPabx& p, const TLegenda* l, const TNumeracaoCamposPabx& n)
{
    // NumDesvio's codec is built on each call because it captures the numbering's provider; the
    // other two are shared statics.
    switch (p.id) {
    case I::NumTempoFlash: return codecFlash();
    case I::NumDesvio: return codecDestinoDesvio(n.flexiveis);
    case I::ConfigDesvio: return codecOpcaoDesvio();
    default: break;
    }
    // A parameter with no caption entry falls back to hex bytes and no table step.
    const TVista vista = l ? l->vista : TVista::Bytes;
    const int largura = p.largura;
    const int passo = l ? l->passo : 0;
    return TCodecCampo::deFuncoes({
        [vista](const QByteArray& b) { return mostra(vista, b); },
        [vista, largura, passo](const QString& t, const QByteArray&) { return paraBytes(vista, largura, passo, t); },
        {},
        {},
    });
}

TCampo campoDe(const TParametroPabx& p, int i, const TNumeracaoCamposPabx& n)
{
    const TLegenda* l = legenda(p.id);
    const TPaginaEditorPabx* pagina = paginaDe(p.id);
    TCampo c;
    // Without an editing page the field's page stays empty.
    if (pagina)
        c.pagina = QString::fromUtf8(pagina->titulo);
    // porta is -1 for a single system setting; the key below uses it as is.
    const int porta = portaDoIndice(p, i);
    switch (p.registro) {
    case TRegistroPabx::Ramal: {
        // As the pages caption their rows: by flexible number.
        const QString numero = n.numeroRamal ? n.numeroRamal(porta) : QString();
        c.linha = QStringLiteral("Ramal %1").arg(numero.isEmpty() ? QString::number(porta) : numero);
        break;
    }
    case TRegistroPabx::Tronco: c.linha = QStringLiteral("Tronco %1").arg(porta); break;
    case TRegistroPabx::Sistema: c.linha = QStringLiteral("Sistema"); break;
    }
    c.parametro = l ? QString::fromUtf8(l->parametro) : QString::fromLatin1(p.nome);
    // The address comes from the index i, not from the port number.
    c.endereco = enderecoPabx(p.id, i);
    c.largura = p.largura;
    // Keyed by port number, as the rows are numbered.
    c.chave = TCampo::chavePosicao(p.nome, porta);
    c.codec = codecDe(p, l, n);
    c.forma = TFormatoItem::TForma::SemBastidor;
    return c;
}

} // namespace

const QStringList& opcoesDesvioPabx()
{
    // Index 0 is the disabled state, and index k ≥ 1 is the 01 at byte k - 1 in codecOpcaoDesvio,
    // so reordering the list changes the stored bytes.
    static const QStringList l = {QStringLiteral("Desabilitado"), QStringLiteral("Sempre"),
                                  QStringLiteral("Se ocupado"), QStringLiteral("Se não atender após 4 toques"),
                                  QStringLiteral("Voice mail")};
    return l;
}

QList<TCampoComparavel> camposComparaveisPabx(const TNumeracaoCamposPabx& numeracao)
{
    QList<TCampoComparavel> campos;
    for (const TParametroPabx& p : parametrosPabx) {
        // The network settings are left out as "Enviar Tudo" leaves them out:
        // sending them could cut the link the console talks over.
        if (!p.editado || p.lista == TListaGeralPabx::SoLeitura)
            continue;
        // Parameters that no page sends outside soEscolhido steps, or that have no caption entry,
        // are not compared.
        if (!paginaDe(p.id) || !legenda(p.id))
            continue;
        // One field per port: qtdePortasPabx copies, indexed from 0.
        for (int i = 0; i < qtdePortasPabx(p.registro); ++i)
            campos.append(campoDe(p, i, numeracao));
    }
    return campos;
}

QList<TCampo> camposImagemPabx(const TNumeracaoCamposPabx& numeracao)
{
    QList<TCampo> campos;
    // No filtering here, so parameters without a page or caption appear with an empty page, their
    // raw name and the hex codec.
    for (const TParametroPabx& p : parametrosPabx)
        for (int i = 0; i < qtdePortasPabx(p.registro); ++i)
            campos.append(campoDe(p, i, numeracao));
    return campos;
}

std::optional<TCampo> campoPabx(const char* nome, int porta, const TNumeracaoCamposPabx& numeracao)
{
    // Matches the name with qstrcmp and the port through portaDoIndice, so -1 selects a single
    // system setting; a name or port not found gives nullopt.
    for (const TParametroPabx& p : parametrosPabx) {
        if (qstrcmp(p.nome, nome) != 0)
            continue;
        for (int i = 0; i < qtdePortasPabx(p.registro); ++i)
            if (portaDoIndice(p, i) == porta)
                return campoDe(p, i, numeracao);
    }
    return std::nullopt;
}
