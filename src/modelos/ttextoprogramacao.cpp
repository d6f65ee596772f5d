/*
 * Turns a cabinet's image into a readable "chave = valor" text between a header and a footer line,
 * and reads such a text back into an image. Export reads each key's bytes through the model's
 * field catalogue and writes either every key or only those whose bytes differ from the factory
 * image. Import checks the whole text first (header, footer, encoding, model, version, cabinet),
 * then starts from a given base or the factory image and applies each field line through the
 * field's codec or as raw hex. The image is kept in a TImagemEditada and the applied edits are
 * collected. Any refusal returns an empty result with a line-numbered message.
 */
#include "modelos/ttextoprogramacao.h"

#include "modelos/tregistromodelos.h"

#include <QHash>
#include <QStringList>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace TTextoProgramacao {

namespace {

const QString chaveModelo = QStringLiteral("modelo");
const QString chaveVersao = QStringLiteral("versao");
const QString chaveBastidor = QStringLiteral("bastidor");
const QString chaveData = QStringLiteral("data");
const QString prefixoHex = QStringLiteral("<hex");
const QString linhaCabecalho = QString::fromUtf8(cabecalho);
const QString linhaRodape = QString::fromUtf8(rodape);
// Before the first field line these keys fill the header; after it, import refuses them as out of
// place.
const QStringList chavesCabecalho = {chaveModelo, chaveVersao, chaveBastidor, chaveData};

// A text a line carries as it is: read back by trimming and cutting at '#'.
bool cabeNaLinha(const QString& t)
{
    // Each rejected case would not survive the reader: '#' starts a comment, a leading '<' reads
    // as hex, outer spaces are trimmed, and control or line-separator characters would split the
    // line.
    if (t.contains(QLatin1Char('#')) || t.startsWith(QLatin1Char('<')) || t.trimmed() != t)
        return false;
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

QString emHex(const QByteArray& b)
{
    // Bytes 0x0A and 0xFF give "<hex 0A FF>", the form deHex reads back.
    return QStringLiteral("<hex %1>").arg(QString::fromLatin1(b.toHex(' ').toUpper()));
}

// "<hex 0A FF>" -> bytes; nullopt when it is not well formed.
std::optional<QByteArray> deHex(const QString& valor)
{
    if (!valor.startsWith(prefixoHex) || !valor.endsWith(QLatin1Char('>')))
        return std::nullopt;
    // What lies between "<hex" and '>' must be empty or start with a space, so that "<hexa ...>"
    // is refused.
    const QString meio = valor.mid(prefixoHex.size(), valor.size() - prefixoHex.size() - 1);
    if (!meio.isEmpty() && !meio.at(0).isSpace())
        return std::nullopt;
    QByteArray r;
    for (const QString& par : meio.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = par.toUInt(&ok, 16);
        // Each part must be exactly two hex digits: "A" or "0AF" refuses the whole value.
        if (!ok || par.size() != 2)
            return std::nullopt;
        r.append(char(v));
    }
    // "<hex>" with no byte is refused, so a hex value always carries at least one byte.
    if (r.isEmpty())
        return std::nullopt;
    return r;
}

QString umaLinha(QString m)
{
    // Messages and locations go onto one text line, and an embedded line end would break it.
    m.replace(QLatin1Char('\r'), QLatin1Char(' '));
    m.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return m;
}

// The catalogue by key, keys in their first field's order; a key has more
// than one field where fields share bytes under one name.
struct TCatalogo
{
    // The group's first field gives the key's address and width; fazCatalogo only adds later
    // fields with that same address and width.
    QList<QList<TCampo>> grupos; // one per key, in line order
    QHash<QString, qsizetype> porChave;
    // First bytes of each key's field, ascending, for the keys over a byte range.
    struct TInicio
    {
        int endereco;
        qsizetype grupo;
    };
    std::vector<TInicio> inicios;
    // Width of the widest first field, which bounds how far before a range a field may start and
    // still reach into it.
    int maiorLargura = 0;

    // Keys whose bytes meet [de, ate), in line order.
    QList<qsizetype> gruposEm(int de, int ate) const
    {
        QList<qsizetype> r;
        // With maiorLargura 4 and de 10 the search starts at address 7: a 4-byte field there
        // covers 7 to 10 and meets the range. The result follows ascending start address, not line
        // order.
        auto it = std::lower_bound(inicios.begin(), inicios.end(), de - maiorLargura + 1,
                                   [](const TInicio& i, int e) { return i.endereco < e; });
        for (; it != inicios.end() && it->endereco < ate; ++it)
            if (it->endereco + grupos.at(it->grupo).first().largura > de)
                r << it->grupo;
        return r;
    }
};

TCatalogo fazCatalogo(const QList<TCampo>& lista)
{
    TCatalogo c;
    // A key's first field opens its group; a later field of that key with another address or width
    // is left out.
    for (const TCampo& campo : lista) {
        auto it = c.porChave.constFind(campo.chave);
        if (it == c.porChave.constEnd()) {
            c.porChave.insert(campo.chave, c.grupos.size());
            c.inicios.push_back({campo.endereco, c.grupos.size()});
            c.maiorLargura = qMax(c.maiorLargura, campo.largura);
            c.grupos.append({campo});
        } else {
            QList<TCampo>& grupo = c.grupos[*it];
            if (campo.endereco == grupo.first().endereco && campo.largura == grupo.first().largura)
                grupo.append(campo);
        }
    }
    // The stable sort keeps keys that start at the same address in line order.
    std::stable_sort(c.inicios.begin(), c.inicios.end(),
                     [](const TCatalogo::TInicio& x, const TCatalogo::TInicio& y) { return x.endereco < y.endereco; });
    return c;
}

// A model hands out fields it keeps (shared) or makes them anew. A kept list
// cannot change while this cache also holds it, so its buffer names its
// catalogue; fresh lists are not cached, as nothing would ever ask again.
std::shared_ptr<const TCatalogo> catalogo(const TDescritorModelo& modelo, int bastidor)
{
    // The text prefers camposTexto, which covers every position the cabinet may have, and falls
    // back to camposComparaveis, then to an empty catalogue.
    const QList<TCampo> lista = modelo.camposTexto        ? modelo.camposTexto(bastidor)
                                : modelo.camposComparaveis ? modelo.camposComparaveis(bastidor)
                                                           : QList<TCampo>{};
    // A detached list shares its buffer with nobody, so the model made it for this call and it is
    // not cached.
    if (lista.isEmpty() || lista.isDetached())
        return std::make_shared<const TCatalogo>(fazCatalogo(lista));
    struct TLembrado
    {
        QList<TCampo> lista;
        std::shared_ptr<const TCatalogo> catalogo;
    };
    // The cached copy keeps the shared buffer alive, so a matching data pointer and size can only
    // mean the same list; the cache is per thread and holds at most 16 entries, dropping the
    // oldest.
    thread_local std::vector<TLembrado> lembrados;
    for (const TLembrado& l : lembrados)
        if (l.lista.constData() == lista.constData() && l.lista.size() == lista.size())
            return l.catalogo;
    if (lembrados.size() >= 16)
        lembrados.erase(lembrados.begin());
    lembrados.push_back({lista, std::make_shared<const TCatalogo>(fazCatalogo(lista))});
    return lembrados.back().catalogo;
}

// An image as a text leaves it: the base, shared, and the bytes the text
// changes. A text refused halfway, or one that changes nothing, copies nothing.
class TImagemEditada
{
public:
    explicit TImagemEditada(QByteArray base) : fBase(std::move(base)) {}
    QByteArray de(int endereco, int largura) const
    {
        QByteArray r = fBase.mid(endereco, largura);
        // Changed bytes override the base; near the end of the base the result can be shorter than
        // largura, and the loop stays within it.
        for (auto it = fMudados.lower_bound(endereco); it != fMudados.end() && it->first < endereco + r.size(); ++it)
            r[it->first - endereco] = it->second;
        return r;
    }
    void escreve(int endereco, const QByteArray& bytes)
    {
        // Only bytes that differ from the base are kept: writing 0x07 over a base 0x05 records it,
        // and writing 0x05 again drops the record. Bytes past the base's end are ignored.
        for (int i = 0; i < bytes.size() && endereco + i < fBase.size(); ++i) {
            if (fBase.at(endereco + i) == bytes.at(i))
                fMudados.erase(endereco + i);
            else
                fMudados[endereco + i] = bytes.at(i);
        }
    }
    QByteArray imagem() const
    {
        QByteArray r = fBase;
        for (const auto& [endereco, byte] : fMudados)
            r[endereco] = byte;
        return r;
    }

private:
    QByteArray fBase;
    std::map<int, char> fMudados;
};

QByteArray bytesDaVersao(const TFormatoArquivo& f, const QString& versao)
{
    QByteArray r;
    // Each digit becomes one byte of its value, so "002" gives bytes 0, 0, 2, cut at
    // larguraVersao.
    for (int i = 0; i < f.larguraVersao && i < versao.size(); ++i)
        r.append(char(versao.at(i).digitValue()));
    return r;
}

QString semZerosAEsquerda(QString t)
{
    // "0300" becomes "300"; "000" keeps one "0" so a zero still compares as a value.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

// The bytes a typed value stores, or why it is refused. A value is taken when
// it reads back as written, or differs only by leading zeros ("0300" for
// "300"), as it is or through the page's exit rule; a value the page would pull
// into range or round is refused: a text must not say one thing and store another.
std::variant<QByteArray, QString> valorDoTexto(const TCodecCampo& codec, const QString& t, const QByteArray& atuais)
{
    const TValorCampo v = codec.bytes(t, atuais);
    // The typed text reads back unchanged, as "300" does.
    if (v.ok() && codec.texto(v.bytes) == t)
        return v.bytes;
    // The page's correction of the text gets a second try; either result passes when it differs
    // from the text only by leading zeros ("0300" read back as "300").
    const TValorCampo c = codec.bytes(codec.corrige(t), atuais);
    for (const TValorCampo* r : {&v, &c})
        if (r->ok() && semZerosAEsquerda(codec.texto(r->bytes)) == semZerosAEsquerda(t))
            return r->bytes;
    if (!v.ok())
        return v.erro;
    // The text converts but would store something else; the message shows what it would read back
    // as, preferring the corrected result.
    const QString lido = codec.texto(c.ok() ? c.bytes : v.bytes);
    return QStringLiteral("\"%1\" seria gravado como \"%2\".").arg(t, lido);
}

// A field line: key, value and the comment after it.
struct TLinha
{
    QString chave;
    QString valor;
};

// The lines of a text, without their line ends, as views into `todo` (the
// text decoded at once: an invalid sequence never takes a line break with it);
// `naoUtf8` the first line that is not UTF-8, or -1.
QList<QStringView> linhasDe(QByteArrayView bytes, QString& todo, int& naoUtf8)
{
    QStringDecoder decodifica(QStringDecoder::Utf8);
    // The whole text is decoded at once; only when that fails are the raw bytes split line by line
    // to find the first invalid line, which works because an invalid sequence never contains '\n',
    // so byte lines and text lines stay in step.
    todo = decodifica.decode(bytes);
    const bool valido = !decodifica.hasError();
    QList<QStringView> linhas;
    linhas.reserve(todo.count(QLatin1Char('\n')) + 1);
    qsizetype deBytes = 0; // where the line starts in `bytes`
    // An empty text yields no lines; a text without a final line break still yields its last line.
    for (qsizetype inicio = 0; inicio <= todo.size();) {
        qsizetype fim = todo.indexOf(QLatin1Char('\n'), inicio);
        if (fim < 0)
            fim = todo.size();
        // A final line break leaves an empty last entry: no line of its own.
        if (fim == todo.size() && fim == inicio)
            break;
        if (!valido && naoUtf8 < 0) {
            qsizetype fimBytes = bytes.indexOf('\n', deBytes);
            if (fimBytes < 0)
                fimBytes = bytes.size();
            if (!bytes.sliced(deBytes, fimBytes - deBytes).isValidUtf8())
                naoUtf8 = int(linhas.size());
            deBytes = fimBytes + 1;
        }
        QStringView l(todo.constData() + inicio, fim - inicio);
        // A trailing '\r' is dropped so CRLF texts read like LF ones.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        linhas.append(l);
        inicio = fim + 1;
    }
    return linhas;
}

std::optional<TLinha> partes(QStringView linha)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    // No '=', or '=' as the first character, means the line is not a field line.
    if (igual <= 0)
        return std::nullopt;
    TLinha l;
    l.chave = linha.left(igual).trimmed().toString();
    QStringView resto = linha.mid(igual + 1);
    // Everything after '#' is a comment, which is why an exported value may not contain '#'.
    const qsizetype comentario = resto.indexOf(QLatin1Char('#'));
    if (comentario >= 0)
        resto.truncate(comentario);
    l.valor = resto.trimmed().toString();
    // A key of spaces only trims to empty and is refused.
    if (l.chave.isEmpty())
        return std::nullopt;
    return l;
}

} // namespace

namespace {

// The text of the catalogue's groups `grupos` (all when null) of an image.
QString texto(const TDescritorModelo& modelo, int bastidor, const QByteArray& imagem, const QDateTime& quando,
              const TCatalogo& cat, const QList<qsizetype>* grupos)
{
    QString t;
    t += linhaCabecalho + QLatin1Char('\n');
    t += QStringLiteral("%1 = %2\n").arg(chaveModelo, modelo.nome);
    t += QStringLiteral("%1 = %2\n").arg(chaveVersao, TArquivoProgramacao::versao(modelo.arquivo, imagem));
    if (modelo.comBastidores)
        t += QStringLiteral("%1 = %2\n").arg(chaveBastidor).arg(bastidor);
    t += QStringLiteral("%1 = %2\n").arg(chaveData, quando.toString(Qt::ISODate));
    const qsizetype n = grupos ? grupos->size() : cat.grupos.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QList<TCampo>& candidatos = cat.grupos.at(grupos ? grupos->at(i) : i);
        // All fields of a group share address and width, so the first one reads the bytes for
        // every candidate.
        const QByteArray b = candidatos.first().de(imagem);
        // The first field that shows these bytes faithfully names the line.
        const TCampo* usado = &candidatos.first();
        QString valor = emHex(b);
        // The first codec whose faithful text fits on a line wins; with none, the bytes go out as
        // hex and the comment names the first field.
        for (const TCampo& c : candidatos) {
            const std::optional<QString> fiel = c.codec ? c.codec->textoFiel(b) : std::nullopt;
            if (fiel && cabeNaLinha(*fiel)) {
                valor = *fiel;
                usado = &c;
                break;
            }
        }
        t += QStringLiteral("%1 = %2  # %3\n").arg(candidatos.first().chave, valor, umaLinha(usado->onde()));
    }
    t += linhaRodape + QLatin1Char('\n');
    return t;
}

} // namespace

QString exporta(const TDescritorModelo& modelo, int bastidor, const QByteArray& imagem, const QDateTime& quando)
{
    return texto(modelo, bastidor, imagem, quando, *catalogo(modelo, bastidor), nullptr);
}

QString exportaAlteracoes(const TDescritorModelo& modelo, int bastidor, const QByteArray& imagem, const QDateTime& quando)
{
    const std::shared_ptr<const TCatalogo> cat = catalogo(modelo, bastidor);
    // Without a factory image there is nothing to compare against, so every key is written.
    if (!modelo.imagemFabrica)
        return texto(modelo, bastidor, imagem, quando, *cat, nullptr);
    QByteArray fabrica = modelo.imagemFabrica(bastidor);
    const TFormatoArquivo& f = modelo.arquivo;
    TImagemEditada comVersao(fabrica);
    // The factory copy takes the image's version first, so the version bytes never count as a
    // change.
    comVersao.escreve(f.offsetVersao, bytesDaVersao(f, TArquivoProgramacao::versao(f, imagem)));
    fabrica = comVersao.imagem();
    // Blocks compared whole first: an image differs from its factory in a few places.
    constexpr int bloco = 4096;
    const qsizetype tamanho = qMin(imagem.size(), fabrica.size());
    QList<qsizetype> grupos;
    for (qsizetype inicio = 0; inicio < tamanho; inicio += bloco) {
        const qsizetype fim = qMin(inicio + bloco, tamanho);
        // Whole blocks that match are skipped with one memcmp; bytes beyond the shorter image are
        // never compared.
        if (std::memcmp(imagem.constData() + inicio, fabrica.constData() + inicio, size_t(fim - inicio)) == 0)
            continue;
        for (qsizetype i = inicio; i < fim;) {
            if (imagem.at(i) == fabrica.at(i)) {
                ++i;
                continue;
            }
            // Each run [i, j) of differing bytes adds every key whose bytes meet it; a run is also
            // cut at a block's end.
            qsizetype j = i + 1;
            while (j < fim && imagem.at(j) != fabrica.at(j))
                ++j;
            grupos += cat->gruposEm(int(i), int(j));
            i = j;
        }
    }
    // A key can meet several runs, so indices are sorted and made unique; sorting by group index
    // restores line order.
    std::sort(grupos.begin(), grupos.end());
    grupos.erase(std::unique(grupos.begin(), grupos.end()), grupos.end());
    return texto(modelo, bastidor, imagem, quando, *cat, &grupos);
}

bool eTexto(const QByteArray& conteudo)
{
    // Only the first 256 bytes are looked at; a UTF-8 BOM and leading whitespace before the header
    // line are ignored.
    QByteArray c = conteudo.left(256);
    if (c.startsWith("\xEF\xBB\xBF"))
        c.remove(0, 3);
    return c.trimmed().startsWith(QByteArray(cabecalho));
}

// No expected model, and -1 for the cabinet so that it is not checked.
TImportacao importa(const QByteArray& texto, const QByteArray* base) { return importa(texto, base, nullptr, -1); }

TImportacao importa(const QByteArray& texto, const QByteArray* base, const TDescritorModelo* esperado,
                    int bastidorEsperado)
{
    TImportacao r;
    auto recusa = [&r](int linha, const QString& mensagem) {
        // A refusal discards anything already filled in and keeps only the message, with its
        // 1-based line.
        r = TImportacao{};
        r.erro = QStringLiteral("linha %1: %2").arg(linha).arg(umaLinha(mensagem));
        return r;
    };

    QByteArrayView bytes(texto);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QString todo;
    int naoUtf8 = -1; // first line that is not UTF-8 (told after a cut text, the likelier fault)
    const QList<QStringView> linhas = linhasDe(bytes, todo, naoUtf8);

    // The header: the first line, then modelo, versao, bastidor and data.
    int n = 0;
    while (n < linhas.size() && linhas.at(n).trimmed().isEmpty())
        ++n;
    // Blank lines may precede the header line; a text with none but blank lines is refused one
    // line past its end.
    if (n >= linhas.size() || linhas.at(n).trimmed() != linhaCabecalho)
        return recusa(qMin(n + 1, int(linhas.size()) + 1),
                      QStringLiteral("o texto não é uma programação (falta a linha \"%1\").")
                          .arg(linhaCabecalho));
    ++n;

    QHash<QString, QPair<QString, int>> cabecalhoLido; // key -> value, line
    int primeiraDeCampo = -1;
    bool fim = false;
    // The first pass reads no value; it checks the structure and records the header keys seen
    // before the first field line, each with its line.
    for (int i = n; i < linhas.size(); ++i) {
        const QStringView l = linhas.at(i).trimmed();
        if (fim) {
            // After the footer only blank lines are allowed.
            if (!l.isEmpty())
                return recusa(i + 1, QStringLiteral("texto depois da linha \"%1\".").arg(linhaRodape));
            continue;
        }
        if (l == linhaRodape) {
            fim = true;
            continue;
        }
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const std::optional<TLinha> p = partes(l);
        // Any non-comment line before the footer that is not "chave = valor" is refused here, so
        // the second pass can parse every line it meets.
        if (!p)
            return recusa(i + 1, QStringLiteral("esperava \"chave = valor\"."));
        if (primeiraDeCampo < 0 && chavesCabecalho.contains(p->chave)) {
            if (cabecalhoLido.contains(p->chave))
                return recusa(i + 1, QStringLiteral("\"%1\" repetido no cabeçalho.").arg(p->chave));
            cabecalhoLido.insert(p->chave, {p->valor, i + 1});
            continue;
        }
        if (primeiraDeCampo < 0)
            primeiraDeCampo = i;
    }
    const int depoisDoFim = int(linhas.size()) + 1;
    // A missing footer is reported before any encoding problem, as a cut text is the likelier
    // fault.
    if (!fim)
        return recusa(depoisDoFim, QStringLiteral("o texto termina sem a linha \"%1\": está incompleto.")
                                       .arg(linhaRodape));

    if (naoUtf8 >= 0)
        return recusa(naoUtf8 + 1, QStringLiteral("a linha não está em UTF-8."));
    // Missing header keys are reported at the first field line, or at the last line when there is
    // none.
    const int fimCabecalho = primeiraDeCampo < 0 ? depoisDoFim - 1 : primeiraDeCampo + 1;
    if (!cabecalhoLido.contains(chaveModelo))
        return recusa(fimCabecalho, QStringLiteral("falta \"modelo = ...\" no cabeçalho."));
    const auto [nomeModelo, linhaModelo] = cabecalhoLido.value(chaveModelo);
    const TDescritorModelo* modelo = TRegistroModelos::porNome(nomeModelo);
    if (!modelo)
        return recusa(linhaModelo, QStringLiteral("modelo desconhecido: \"%1\".").arg(nomeModelo));
    // Descriptors come from the registry, so the same model is the same address.
    if (esperado && modelo != esperado)
        return recusa(linhaModelo, QStringLiteral("o texto é do modelo %1, não do %2.").arg(modelo->nome, esperado->nome));
    if (!cabecalhoLido.contains(chaveVersao))
        return recusa(fimCabecalho, QStringLiteral("falta \"versao = ...\" no cabeçalho."));
    const auto [versao, linhaVersao] = cabecalhoLido.value(chaveVersao);
    const TFormatoArquivo& f = modelo->arquivo;
    // As files carry it: each byte's value in decimal, so normally one digit each.
    bool versaoOk = !versao.isEmpty();
    for (QChar c : versao)
        versaoOk = versaoOk && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!versaoOk)
        return recusa(linhaVersao, QStringLiteral("versão inválida: \"%1\".").arg(versao));

    int bastidor = 0;
    if (cabecalhoLido.contains(chaveBastidor)) {
        const auto [texto, linha] = cabecalhoLido.value(chaveBastidor);
        bool ok = false;
        bastidor = texto.toInt(&ok);
        // The cabinet must be written in canonical form: "01" and "+1" are refused, since they
        // differ from the number they parse to.
        if (!ok || bastidor < 0 || texto != QString::number(bastidor))
            return recusa(linha, QStringLiteral("bastidor inválido: \"%1\".").arg(texto));
        // For a model without cabinets only 0 passes, and any cabinet must also be below
        // maxBastidores, so with 3 cabinets 0 to 2 are accepted.
        if (!modelo->comBastidores && bastidor != 0)
            return recusa(linha, QStringLiteral("o modelo %1 não tem bastidores.").arg(modelo->nome));
        if (bastidor >= modelo->maxBastidores)
            return recusa(linha, QStringLiteral("o modelo %1 não tem o bastidor %2 (são 0 a %3).")
                                     .arg(modelo->nome)
                                     .arg(bastidor)
                                     .arg(modelo->maxBastidores - 1));
    } else if (modelo->comBastidores) {
        return recusa(fimCabecalho, QStringLiteral("falta \"bastidor = ...\" no cabeçalho."));
    }
    // The expected cabinet is checked only for models with cabinets, which by now are sure to have
    // a "bastidor" line.
    if (modelo->comBastidores && bastidorEsperado >= 0 && bastidor != bastidorEsperado)
        return recusa(cabecalhoLido.value(chaveBastidor).second,
                      QStringLiteral("o texto é do bastidor %1, não do %2.").arg(bastidor).arg(bastidorEsperado));

    QByteArray daBase;
    if (base) {
        // A given base must be a valid file of this model; its image must carry the same version
        // as the text.
        if (TArquivoProgramacao::confere(f, *base, {}, &daBase) != TArquivoProgramacao::TResultado::Ok)
            return recusa(linhaModelo, QStringLiteral("a programação base não é do modelo %1.").arg(modelo->nome));
        const QString versaoBase = TArquivoProgramacao::versao(f, daBase);
        if (versaoBase != versao)
            return recusa(linhaVersao, QStringLiteral("o texto é da versão %1 e a programação base da versão %2.")
                                           .arg(versao, versaoBase));
    } else {
        if (!modelo->imagemFabrica)
            return recusa(linhaModelo,
                          QStringLiteral("o modelo %1 não tem programação de fábrica; informe a base.").arg(modelo->nome));
        // Without a base, the factory image of the cabinet is used and the text's version is
        // written into it, so the digit count must match the file format's width.
        if (versao.size() != f.larguraVersao)
            return recusa(linhaVersao, QStringLiteral("versão inválida: \"%1\" (são %2 dígitos).").arg(versao).arg(f.larguraVersao));
        daBase = modelo->imagemFabrica(bastidor);
    }
    TImagemEditada imagem(daBase);
    if (!base)
        imagem.escreve(f.offsetVersao, bytesDaVersao(f, versao));

    const std::shared_ptr<const TCatalogo> catalogoModelo = catalogo(*modelo, bastidor);
    const TCatalogo& cat = *catalogoModelo;

    QList<TEdicaoImagem::TEdicao> edicoes;
    QHash<QString, int> vistas; // key -> line
    // The second pass starts at the first field line and does nothing when there is none.
    for (int i = qMax(primeiraDeCampo, 0); primeiraDeCampo >= 0 && i < linhas.size(); ++i) {
        const QStringView l = linhas.at(i).trimmed();
        if (l == linhaRodape)
            break;
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const TLinha p = *partes(l);
        if (chavesCabecalho.contains(p.chave))
            return recusa(i + 1, QStringLiteral("\"%1\" fora do cabeçalho.").arg(p.chave));
        const auto grupo = cat.porChave.constFind(p.chave);
        if (grupo == cat.porChave.constEnd())
            return recusa(i + 1, QStringLiteral("chave desconhecida para o modelo %1: \"%2\".").arg(modelo->nome, p.chave));
        if (vistas.contains(p.chave))
            return recusa(i + 1, QStringLiteral("\"%1\" já aparece na linha %2.").arg(p.chave).arg(vistas.value(p.chave)));
        vistas.insert(p.chave, i + 1);
        const QList<TCampo>& candidatos = cat.grupos.at(*grupo);
        const TCampo* c = &candidatos.first();
        // Current bytes come from the edited image, so an earlier line that touched these bytes is
        // seen.
        const QByteArray atuais = imagem.de(c->endereco, c->largura);
        QByteArray novos;
        if (p.valor.startsWith(prefixoHex)) {
            const std::optional<QByteArray> b = deHex(p.valor);
            if (!b)
                return recusa(i + 1, QStringLiteral("%1: bytes mal escritos (use <hex 0A FF>).").arg(p.chave));
            // Hex must give exactly as many bytes as the field holds.
            if (b->size() != atuais.size())
                return recusa(i + 1, QStringLiteral("%1: %2 byte(s) para um campo de %3.")
                                         .arg(p.chave)
                                         .arg(b->size())
                                         .arg(atuais.size()));
            novos = *b;
        } else {
            // The first field of the key that takes the text.
            QString recusado;
            // Candidates are tried in catalogue order, skipping fields without an editable codec;
            // the first one that accepts the text wins, otherwise the first refusal is reported.
            for (const TCampo& candidato : candidatos) {
                if (!candidato.codec || !candidato.codec->editavel())
                    continue;
                const std::variant<QByteArray, QString> v = valorDoTexto(*candidato.codec, p.valor, atuais);
                if (const QString* erro = std::get_if<QString>(&v)) {
                    if (recusado.isEmpty())
                        recusado = *erro;
                    continue;
                }
                c = &candidato;
                // A codec's bytes are cut or padded from the current bytes to the field's width.
                novos = std::get<QByteArray>(v).left(atuais.size());
                if (novos.size() < atuais.size())
                    novos += atuais.mid(novos.size());
                recusado.clear();
                break;
            }
            if (novos.isEmpty() && !recusado.isEmpty())
                return recusa(i + 1, QStringLiteral("%1: %2").arg(p.chave, recusado));
            // No candidate has an editable codec, so only the hex form can set this key.
            if (novos.isEmpty())
                return recusa(i + 1, QStringLiteral("%1: este parâmetro só aceita o valor em bytes (<hex ..>).").arg(p.chave));
        }
        imagem.escreve(c->endereco, novos);
        // Each edit records the field that took the value, which can be a later candidate than the
        // first.
        edicoes.append({*c, novos});
    }

    r.modelo = modelo;
    r.bastidor = bastidor;
    r.imagem = imagem.imagem();
    r.edicoes = edicoes;
    return r;
}

} // namespace TTextoProgramacao
