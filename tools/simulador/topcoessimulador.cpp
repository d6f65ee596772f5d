/*
 * Turns the simulator's command line into a TOpcoesSimulador, checking each value's format and
 * range. It also provides digitosParaBytes, which the option checks and the models both use to
 * turn three-digit version texts into one byte per digit. interpretar declares the options, parses
 * them with QCommandLineParser, then fills the struct field by field. It stops at the first bad
 * value and puts a message in *erro. Options that may repeat, --placas and --imagem, go through
 * separarBastidor so that each entry lands in a per-cabinet map.
 */
#include "topcoessimulador.h"

#include <QCommandLineParser>
#include <QRegularExpression>

QByteArray digitosParaBytes(const QString& texto)
{
    // Anything other than exactly three ASCII digits gives an empty array, which callers treat as
    // invalid. For example, both "1a5" and "1050" give an empty result.
    static const QRegularExpression tresDigitos(QStringLiteral("^[0-9]{3}$"));
    if (!tresDigitos.match(texto).hasMatch())
        return {};
    QByteArray b;
    for (QChar c : texto)
        b.append(char(c.digitValue()));
    return b;
}

namespace {

// Base 0 follows the C convention. A leading 0x means hexadecimal and a leading 0 means octal, so
// --bastidores 0xF is read as 15 and --porta 010 is read as 8. On a bad or out-of-range text,
// *valor is left untouched.
bool inteiro(const QString& texto, int minimo, int maximo, int* valor)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 0);
    if (!ok || v < minimo || v > maximo)
        return false;
    *valor = v;
    return true;
}

// "[N=]VALOR": the cabinet number in front is optional; without it the
// entries take cabinets 0, 1, 2... in the order given.
bool separarBastidor(const QString& texto, int ordem, int* bastidor, QString* valor)
{
    // Only 0..4 before '=' counts as a cabinet number. A text like "5=x" fails the pattern, so the
    // whole text "5=x" becomes the value for cabinet ordem.
    static const QRegularExpression comNumero(QStringLiteral("^([0-4])=(.*)$"));
    const auto m = comNumero.match(texto);
    if (m.hasMatch()) {
        *bastidor = m.captured(1).toInt();
        *valor = m.captured(2);
    } else {
        *bastidor = ordem;
        *valor = texto;
    }
    // Without a number, the sixth entry gets ordem 5 and is refused here. An empty value, with or
    // without a cabinet number, is refused too.
    return *bastidor >= 0 && *bastidor <= 4 && !valor->isEmpty();
}

} // namespace

std::optional<TOpcoesSimulador> TOpcoesSimulador::interpretar(const QStringList& argumentos,
                                                              QString* erro, QString* ajuda)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulador de centrais para testes e demonstrações."));
    // Single-dash words are read as long options, so -porta works like --porta.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption oAjuda({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("ajuda")},
                                    QStringLiteral("Mostra esta ajuda."));
    const QCommandLineOption oModelo(QStringLiteral("modelo"),
        QStringLiteral("pabx (TCP), condominio, cond32 ou cond32lite (pseudo-terminal)."),
        QStringLiteral("modelo"), QStringLiteral("pabx"));
    const QCommandLineOption oPorta(QStringLiteral("porta"),
        QStringLiteral("Porta TCP em 127.0.0.1 (0 escolhe uma livre)."), QStringLiteral("n"), QStringLiteral("5000"));
    const QCommandLineOption oLink(QStringLiteral("link"),
        QStringLiteral("Cria um link simbólico para o pseudo-terminal."), QStringLiteral("caminho"));
    const QCommandLineOption oSenha(QStringLiteral("senha"),
        QStringLiteral("Senha de acesso de 4 dígitos."), QStringLiteral("nnnn"));
    const QCommandLineOption oFw(QStringLiteral("fw"), QStringLiteral("Versão de firmware, 3 dígitos."),
                                 QStringLiteral("nnn"));
    const QCommandLineOption oHw(QStringLiteral("hw"),
        QStringLiteral("Versão de hardware / base de dados, 3 dígitos."), QStringLiteral("nnn"));
    const QCommandLineOption oProduto(QStringLiteral("produto"),
        QStringLiteral("Identificador de produto da imagem de fábrica (4 caracteres)."), QStringLiteral("id"));
    const QCommandLineOption oRamais(QStringLiteral("ramais"), QStringLiteral("PABX: ramais (1..12)."),
                                     QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption oTroncos(QStringLiteral("troncos"), QStringLiteral("PABX: troncos (0..4)."),
                                      QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption oBastidores(QStringLiteral("bastidores"),
        QStringLiteral("Condomínio: máscara dos bastidores 1..4 (0..15)."), QStringLiteral("máscara"),
        QStringLiteral("0"));
    const QCommandLineOption oPlacas(QStringLiteral("placas"),
        QStringLiteral("[N=]HEX: 11 descritores de placa do bastidor N (22 dígitos hexa)."),
        QStringLiteral("placas"));
    const QCommandLineOption oImagem(QStringLiteral("imagem"),
        QStringLiteral("[N=]ARQUIVO: imagem de memória (do bastidor N)."), QStringLiteral("arquivo"));
    const QCommandLineOption oDump(QStringLiteral("dump"),
        QStringLiteral("Grava a memória ao sair (arquivo; pasta para o condomínio)."), QStringLiteral("caminho"));
    const QCommandLineOption oEventos(QStringLiteral("eventos"),
        QStringLiteral("Roteiro de eventos de status enviados com o fluxo ligado."), QStringLiteral("arquivo"));
    const QCommandLineOption oLog(QStringLiteral("log"), QStringLiteral("Registra cada pacote (RX/TX)."),
                                  QStringLiteral("arquivo"));
    const QCommandLineOption oSplit(QStringLiteral("split"),
        QStringLiteral("Envia cada resposta em duas escritas com uma pausa."));
    const QCommandLineOption oSplitMs(QStringLiteral("split-ms"),
        QStringLiteral("Pausa entre as duas metades (ms)."), QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption oAtraso(QStringLiteral("atraso-ms"),
        QStringLiteral("Atraso antes de cada resposta (ms)."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption oAtrasaCada(QStringLiteral("atrasa-cada"),
        QStringLiteral("Com --atraso-ms, atrasa só a resposta de cada N-ésimo pedido."), QStringLiteral("n"),
        QStringLiteral("1"));
    const QCommandLineOption oDescarta(QStringLiteral("descarta-cada"),
        QStringLiteral("Ignora cada N-ésimo pedido."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption oLixo(QStringLiteral("lixo"),
        QStringLiteral("Um byte espúrio antes de cada resposta."));
    const QCommandLineOption oRecusa(QStringLiteral("recusa"),
        QStringLiteral("Recusa todo login com o código 4, 5, 6 ou 8."), QStringLiteral("código"));
    const QCommandLineOption oMudo(QStringLiteral("mudo"), QStringLiteral("Não responde nada."));
    const QCommandLineOption oPty(QStringLiteral("pty"),
        QStringLiteral("PABX por pseudo-terminal em vez de TCP (medições da linha serial)."));
    const QCommandLineOption oBaud(QStringLiteral("baud"),
        QStringLiteral("Compassa a saída a N bit/s (10 bits por byte)."), QStringLiteral("n"),
        QStringLiteral("0"));
    p.addOptions({oPty, oAjuda, oModelo, oPorta, oLink, oSenha, oFw, oHw, oProduto, oRamais, oTroncos,
                  oBastidores, oPlacas, oImagem, oDump, oEventos, oLog, oSplit, oSplitMs, oAtraso, oAtrasaCada,
                  oDescarta, oLixo, oRecusa, oMudo, oBaud});

    // Every failure returns through this lambda, so *erro is written only when the caller passed a
    // pointer.
    auto falha = [erro](const QString& texto) {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    if (!p.parse(argumentos))
        return falha(p.errorText());
    // Help also returns no options, but with an empty error text, which lets the caller tell it
    // apart from a real failure.
    if (p.isSet(oAjuda)) {
        if (ajuda)
            *ajuda = p.helpText();
        return falha(QString());
    }
    if (!p.positionalArguments().isEmpty())
        return falha(QStringLiteral("argumento inesperado: %1").arg(p.positionalArguments().first()));

    TOpcoesSimulador o;
    // Model names are compared after toLower, so "PABX" and "Cond32" are accepted.
    const QString modelo = p.value(oModelo).toLower();
    if (modelo == QLatin1String("pabx"))
        o.modelo = TModeloSimulado::Pabx;
    else if (modelo == QLatin1String("condominio"))
        o.modelo = TModeloSimulado::Condominio;
    else if (modelo == QLatin1String("cond32"))
        o.modelo = TModeloSimulado::Condominio32;
    else if (modelo == QLatin1String("cond32lite"))
        o.modelo = TModeloSimulado::Condominio32Lite;
    else
        return falha(QStringLiteral("modelo desconhecido: %1").arg(modelo));

    // v is reused for the port and the cabinet mask, and each is converted to its narrower type
    // only after its range check passes.
    int v = 0;
    if (!inteiro(p.value(oPorta), 0, 65535, &v))
        return falha(QStringLiteral("porta inválida"));
    o.porta = quint16(v);
    o.link = p.value(oLink);
    // The password is checked only when the option is given. Otherwise the struct's default stays
    // in place and senhaExplicita stays false.
    if (p.isSet(oSenha)) {
        static const QRegularExpression quatro(QStringLiteral("^[0-9]{4}$"));
        if (!quatro.match(p.value(oSenha)).hasMatch())
            return falha(QStringLiteral("a senha deve ter 4 dígitos"));
        o.senha = p.value(oSenha);
        o.senhaExplicita = true;
    }
    // The text is kept as given and only checked here. Each model converts it again with
    // digitosParaBytes.
    if (p.isSet(oFw)) {
        o.versaoFw = p.value(oFw);
        if (digitosParaBytes(o.versaoFw).isEmpty())
            return falha(QStringLiteral("--fw deve ter 3 dígitos"));
    }
    if (p.isSet(oHw)) {
        o.versaoHw = p.value(oHw);
        if (digitosParaBytes(o.versaoHw).isEmpty())
            return falha(QStringLiteral("--hw deve ter 3 dígitos"));
    }
    // The length is counted after toLatin1, the same form the models copy into the first four
    // image bytes.
    if (p.isSet(oProduto)) {
        o.produto = p.value(oProduto);
        if (o.produto.toLatin1().size() != 4)
            return falha(QStringLiteral("--produto deve ter 4 caracteres"));
    }
    if (!inteiro(p.value(oRamais), 1, 12, &o.ramais))
        return falha(QStringLiteral("--ramais deve estar entre 1 e 12"));
    if (!inteiro(p.value(oTroncos), 0, 4, &o.troncos))
        return falha(QStringLiteral("--troncos deve estar entre 0 e 4"));
    // The mask is accepted for every model, but only TModeloCondominio passes it on; the
    // 32-extension models pass 0.
    if (!inteiro(p.value(oBastidores), 0, 15, &v))
        return falha(QStringLiteral("--bastidores deve estar entre 0 e 15"));
    o.bastidores = quint8(v);

    // Repeated --placas entries for the same cabinet replace earlier ones. Spaces are removed
    // before the check, so "1=01 11 ..." is accepted as long as exactly 22 hex digits remain.
    const QStringList placas = p.values(oPlacas);
    for (int i = 0; i < placas.size(); ++i) {
        int bastidor = 0;
        QString hexa;
        if (!separarBastidor(placas[i], i, &bastidor, &hexa))
            return falha(QStringLiteral("--placas inválido: %1").arg(placas[i]));
        hexa.remove(QLatin1Char(' '));
        const QByteArray bytes = QByteArray::fromHex(hexa.toLatin1());
        static const QRegularExpression soHexa(QStringLiteral("^[0-9A-Fa-f]{22}$"));
        // The pattern check is needed because fromHex skips invalid characters, so a byte count
        // alone could accept text that is not hex.
        if (!soHexa.match(hexa).hasMatch() || bytes.size() != 11)
            return falha(QStringLiteral("--placas precisa de 11 bytes em hexa: %1").arg(placas[i]));
        o.placas[bastidor] = bytes;
    }
    // Image files are only paired with cabinets here; this code does not check whether the files
    // exist.
    const QStringList imagens = p.values(oImagem);
    for (int i = 0; i < imagens.size(); ++i) {
        int bastidor = 0;
        QString arquivo;
        if (!separarBastidor(imagens[i], i, &bastidor, &arquivo))
            return falha(QStringLiteral("--imagem inválido: %1").arg(imagens[i]));
        o.imagens[bastidor] = arquivo;
    }
    o.dump = p.value(oDump);
    o.eventos = p.value(oEventos);
    o.log = p.value(oLog);
    o.split = p.isSet(oSplit);
    if (!inteiro(p.value(oSplitMs), 0, 60000, &o.splitMs))
        return falha(QStringLiteral("--split-ms inválido"));
    if (!inteiro(p.value(oAtraso), 0, 600000, &o.atrasoMs))
        return falha(QStringLiteral("--atraso-ms inválido"));
    // The minimum of 1 makes the default delay every answer. A value of 0 is refused.
    if (!inteiro(p.value(oAtrasaCada), 1, 1000000, &o.atrasaCada))
        return falha(QStringLiteral("--atrasa-cada inválido"));
    if (!inteiro(p.value(oDescarta), 0, 1000000, &o.descartaCada))
        return falha(QStringLiteral("--descarta-cada inválido"));
    o.lixo = p.isSet(oLixo);
    if (p.isSet(oRecusa)) {
        // The range 4..8 minus 7 leaves exactly the codes 4, 5, 6 and 8. When the option is
        // absent, recusa keeps its default of 0.
        if (!inteiro(p.value(oRecusa), 4, 8, &o.recusa) || o.recusa == 7)
            return falha(QStringLiteral("--recusa aceita os códigos 4, 5, 6 e 8"));
    }
    o.mudo = p.isSet(oMudo);
    o.ptyForcada = p.isSet(oPty);
    if (!inteiro(p.value(oBaud), 0, 10000000, &o.baud))
        return falha(QStringLiteral("--baud inválido"));
    // Only the multi-cabinet model accepts --imagem for cabinets 1..4; every other model may name
    // cabinet 0 only.
    if (o.modelo != TModeloSimulado::Condominio) {
        for (int b : o.imagens.keys())
            if (b != 0)
                return falha(QStringLiteral("só o condomínio tem bastidores 1 a 4"));
    }
    return o;
}
