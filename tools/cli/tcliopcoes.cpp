/*
 * interpreta turns the argument list into fOpcoes and fComando and decides how the run goes on. It
 * first finds the command, then reads each option into fOpcoes, runs the user check, and runs an
 * off-line command at once, returning its result. For on-line commands it fills unset options from
 * the client register and the environment, resolves fModelo, and validates the connection and the
 * option combinations. A return of 0 leaves fOpcoes, fModelo and fComando ready for the on-line
 * command.
 */
#include "tclirozavorovir.h"

#include "tclicomum.h"

#include <QRegularExpression>
#include <QSet>

using namespace TCliComum;

// The usage text and the reading of the options, shared by every command.

QString TCliRozavorovir::ajuda()
{
    // The command and option names in this text are the ones interpreta accepts, so a change to
    // either needs the same change in comandos() or in the option loop.
    return QStringLiteral(
        "Uso:\n"
        "  rozavorovir-cli identificar CONEXÃO\n"
        "  rozavorovir-cli ler         CONEXÃO --arquivo ARQ\n"
        "  rozavorovir-cli gravar      CONEXÃO --arquivo ARQ [--somente-diferencas] [--forcar]\n"
        "                              [--nova-senha NNNN]\n"
        "  rozavorovir-cli comparar    CONEXÃO --arquivo ARQ [--bastidor N]\n"
        "  rozavorovir-cli monitor     CONEXÃO [--segundos S]\n"
        "  rozavorovir-cli conferir    --arquivo ARQ [--modelo NOME] [--bastidor N]\n"
        "  rozavorovir-cli clientes    (nome e modelo dos clientes do registro local)\n"
        "  rozavorovir-cli exportar    --arquivo ARQ [--saida TXT] [--modelo NOME] [--bastidor N]\n"
        "                              [--somente-diferencas]\n"
        "  rozavorovir-cli importar    --texto TXT [--base ARQ] --saida ARQ [--modelo NOME] [--bastidor N]\n"
        "  rozavorovir-cli historico   --cliente NOME\n"
        "  rozavorovir-cli backup      --pasta DIR [--cliente NOME]... [--paralelo N] [--git]\n"
        "\n"
        "CONEXÃO:\n"
        "  --modelo NOME        \"PABX ZEPH\", \"TRIVANO 48/64/144\", \"TRIVANO 32 (MX-100)\" ou \"TRIVANO 32 (MX-200)\"\n"
        "  --host H --porta P   endereço da central (PABX)\n"
        "  --serial DISPOSITIVO porta serial (centrais de condomínio)\n"
        "  --senha NNNN         senha de acesso da central (4 dígitos; ou em ROZAVOROVIR_SENHA_CENTRAL)\n"
        "  --tentativas N       tentativas por pacote (padrão 5)\n"
        "  --cliente NOME       modelo, endereço (ou porta serial), senha e tentativas do registro local\n"
        "                       (as opções acima, quando dadas, prevalecem)\n"
        "  --log ARQ            grava os pacotes trocados (TX/RX, com horário em ms) em ARQ\n"
        "  --usuario NOME       usuário do registro (exigido quando há usuários com senha, para\n"
        "                       gravar e para usar o registro); a senha vem de\n"
        "                       ROZAVOROVIR_SENHA_USUARIO ou é pedida no terminal\n"
        "  --sem-historico      não guarda esta execução no histórico do cliente (gravar não\n"
        "                       lê a central antes, nem a gravação poderá ser desfeita por ele)\n"
        "\n"
        "Centrais com bastidores (ler e gravar):\n"
        "  --bastidor N         o bastidor do --arquivo (padrão 0, o principal)\n"
        "  --pasta DIR          todos os bastidores: um arquivo por bastidor, com o nome\n"
        "                       que o editor sugere (ler) ou os arquivos da pasta (gravar)\n"
        "\n"
        "Gravar:\n"
        "  --forcar             envia mesmo com problemas nas conferências (um aviso por\n"
        "                       problema) ou um arquivo cujo nome indica outro bastidor\n"
        "  --nova-senha NNNN    confirma a senha de sistema trazida pelo arquivo quando\n"
        "                       difere da senha da conexão (centrais de condomínio); o\n"
        "                       cliente do registro passa a usá-la quando a central confirma\n"
        "\n"
        "identificar  conecta, mostra versões, quantidades e numeração física, desconecta\n"
        "ler          recebe toda a programação e grava o arquivo (como \"Salvar\" do editor)\n"
        "gravar       confere o arquivo (como \"Abrir\" e \"Enviar Tudo\") e envia toda a\n"
        "             programação; um problema: página | linha | parâmetro: mensagem; com\n"
        "             --somente-diferencas lê a central, envia só o que difere do arquivo e\n"
        "             relê o que enviou para conferir\n"
        "comparar     lê a central e mostra cada diferença para o arquivo:\n"
        "             página | linha | parâmetro | central | arquivo\n"
        "conferir     as conferências de \"Enviar Tudo\" sobre o arquivo, sem conexão (o modelo\n"
        "             vem do arquivo quando --modelo falta): uma linha por problema\n"
        "monitor      mostra os eventos de status (número status telefone) até Ctrl+C ou S segundos\n"
        "historico    as leituras e gravações guardadas do cliente, da mais recente à mais antiga:\n"
        "             data | ação | usuário | resultado | pasta, e os campos gravados\n"
        "backup       lê cada cliente do registro (ou os nomeados) com a conexão guardada e\n"
        "             guarda a programação e o seu texto em DIR/<cliente>/; --paralelo N\n"
        "             centrais TCP ao mesmo tempo (padrão 4), as seriais uma por porta;\n"
        "             --git: DIR é um repositório git e os textos alterados vão num commit\n"
        "exportar     o arquivo como texto legível (na saída padrão sem --saida): uma linha\n"
        "             por parâmetro, chave = valor  # página | linha | parâmetro; com\n"
        "             --somente-diferencas, só os que diferem da programação de fábrica\n"
        "importar     o texto sobre --base (sem ela, a programação de fábrica do modelo) gravado\n"
        "             em --saida; uma linha recusada (linha N: mensagem) não grava nada\n"
        "\n"
        "gravar e comparar aceitam um texto em --arquivo: a central é lida, o texto aplicado\n"
        "sobre o que ela tem e só o que difere é enviado (gravar) ou mostrado (comparar).\n"
        "\n"
        "Saída: 0 sucesso; 1 recusa da central, falha de comunicação ou arquivo recusado; 2 uso incorreto;\n"
        "       3 (comparar) há diferenças; 4 (gravar, conferir) o arquivo não passa nas conferências;\n"
        "       5 (backup) algum cliente não foi lido.\n");
}

// Returns -1 for help, codigoUso for any usage error, 1 when the named client is not in the
// register, confereUsuario's own nonzero result, an off-line command's result, or 0 once an
// on-line command has passed every check.
int TCliRozavorovir::interpreta(const QStringList& args)
{
    // Prints the message with the help hint and yields codigoUso, so each refusal below is a
    // single return.
    auto erroUso = [](const QString& texto) {
        escreve(stderr, texto + QStringLiteral("\nUse --help para ver as opções.\n"));
        return codigoUso;
    };
    // Help is looked for anywhere in the list and wins over everything, even a missing or unknown
    // command; -1 keeps it apart from the exit codes.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))
        return -1;
    if (args.isEmpty())
        return erroUso(QStringLiteral("Informe o comando."));
    // The first argument is always the command, so options are read from index 1 on.
    fOpcoes.comando = args.first();
    for (const TComandoCli& c : comandos())
        if (fOpcoes.comando == QLatin1String(c.nome))
            fComando = &c;
    if (!fComando)
        return erroUso(QStringLiteral("Comando desconhecido: %1").arg(fOpcoes.comando));
    // Holds every option token seen, but not its value. It lets the register fill only what the
    // command line left out, and lets the checks tell an explicit --bastidor 0 from the default.
    QSet<QString> dadas;
    for (int i = 1; i < args.size(); ++i) {
        const QString& op = args.at(i);
        dadas.insert(op);
        // The four flags take no value and continue, so the next argument is read as an option.
        if (op == "--forcar") {
            fOpcoes.forcar = true;
            continue;
        }
        if (op == "--git") {
            fOpcoes.git = true;
            continue;
        }
        if (op == "--somente-diferencas") {
            fOpcoes.somenteDiferencas = true;
            continue;
        }
        if (op == "--sem-historico") {
            fOpcoes.semHistorico = true;
            continue;
        }
        // Every other option consumes the following argument; for example, a trailing --arquivo
        // ends with "Falta o valor de --arquivo".
        if (i + 1 >= args.size())
            return erroUso(QStringLiteral("Falta o valor de %1.").arg(op));
        // The value is taken as it stands, even when it starts with --: "--senha --forcar" sets
        // the password to "--forcar".
        const QString valor = args.at(++i);
        // ok stays true for text options; numeric options set it through toInt, and some add a
        // range, so "--porta abc", "--paralelo 0" and "--bastidor -1" are all refused below. A
        // repeated option keeps its last value, except --cliente, which also collects each name
        // into clientes.
        bool ok = true;
        if (op == "--modelo") fOpcoes.modelo = valor;
        else if (op == "--host") fOpcoes.host = valor;
        else if (op == "--porta") fOpcoes.porta = valor.toInt(&ok);
        else if (op == "--serial") fOpcoes.serial = valor;
        else if (op == "--senha") fOpcoes.senha = valor;
        else if (op == "--tentativas") fOpcoes.tentativas = valor.toInt(&ok);
        else if (op == "--cliente") { fOpcoes.cliente = valor; fOpcoes.clientes << valor; }
        else if (op == "--paralelo") { fOpcoes.paralelo = valor.toInt(&ok); ok = ok && fOpcoes.paralelo > 0; }
        else if (op == "--arquivo") fOpcoes.arquivo = valor;
        else if (op == "--segundos") fOpcoes.segundos = valor.toInt(&ok);
        else if (op == "--bastidor") { fOpcoes.bastidor = valor.toInt(&ok); ok = ok && fOpcoes.bastidor >= 0; }
        else if (op == "--pasta") fOpcoes.pasta = valor;
        else if (op == "--nova-senha") fOpcoes.novaSenha = valor;
        else if (op == "--log") fOpcoes.log = valor;
        else if (op == "--usuario") fOpcoes.usuario = valor;
        else if (op == "--saida") fOpcoes.saida = valor;
        else if (op == "--texto") fOpcoes.texto = valor;
        else if (op == "--base") fOpcoes.base = valor;
        else return erroUso(QStringLiteral("Opção desconhecida: %1").arg(op));
        if (!ok)
            return erroUso(QStringLiteral("Valor inválido para %1: %2").arg(op, valor));
    }
    // Done for every command, off-line ones included, before any of them runs.
    if (const int r = confereUsuario(); r != 0)
        return r;
    // Checked for every command, because off-line commands return just below.
    if (fOpcoes.somenteDiferencas && fOpcoes.comando != "gravar" && fOpcoes.comando != "exportar")
        return erroUso(QStringLiteral("--somente-diferencas vale só para gravar e exportar."));
    // Off-line commands run here, inside the parsing, and return their own code; none of the
    // register, model or connection checks below apply to them.
    if (fComando->semConexao) {
        const int r = (this->*fComando->semConexao)();
        return r;
    }
    // Only with --cliente; a value given on the command line is kept even when the register holds
    // another.
    if (!fOpcoes.cliente.isEmpty()) {
        // The register fills what the command line did not say.
        const auto c = clienteDoRegistro(fOpcoes.cliente);
        // An unknown client ends the run with code 1, not with the usage code.
        if (!c)
            return 1;
        if (!dadas.contains("--modelo")) fOpcoes.modelo = c->fModelo;
        if (!dadas.contains("--host")) fOpcoes.host = c->fHost;
        // A stored port that is not a number becomes 0 and is then refused by the port check
        // below.
        if (!dadas.contains("--porta")) fOpcoes.porta = c->fPorta.toInt();
        if (!dadas.contains("--senha")) fOpcoes.senha = c->fSenha;
        if (!dadas.contains("--tentativas")) fOpcoes.tentativas = c->fTentativas;
        if (!dadas.contains("--serial")) fOpcoes.serial = c->fSerial;
        fClienteRegistro = c;
    }
    // Unlike the command line, the environment is not shown to other users.
    if (fOpcoes.senha.isEmpty())
        fOpcoes.senha = qEnvironmentVariable("ROZAVOROVIR_SENHA_CENTRAL");
    // Resolved only after the register merge, so a client's stored model counts when --modelo is
    // absent.
    fModelo = TRegistroModelos::porNome(fOpcoes.modelo);
    if (!fModelo)
        return erroUso(QStringLiteral("Modelo não suportado pela linha de comando: \"%1\".").arg(fOpcoes.modelo));
    // Serial models need only --serial; the rest need a host and a port from 1 to 65535, so a port
    // left at 0 or unparsable is refused.
    if (fModelo->serial) {
        if (fOpcoes.serial.isEmpty())
            return erroUso(QStringLiteral("Informe --serial com a porta serial da central."));
    } else if (fOpcoes.host.isEmpty() || fOpcoes.porta <= 0 || fOpcoes.porta > 65535) {
        return erroUso(QStringLiteral("Informe --host e --porta (1 a 65535) da central."));
    }
    // Compiled once. It matches exactly four ASCII digits, so "0123" passes while "123", "12345"
    // or an empty password are refused.
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(fOpcoes.senha).hasMatch())
        return erroUso(QStringLiteral("A senha deve ter 4 dígitos."));
    if (fOpcoes.tentativas < 0 || fOpcoes.tentativas > 254)
        return erroUso(QStringLiteral("--tentativas deve estar entre 0 e 254."));
    // ler and gravar move the whole programming, so they need --arquivo or --pasta.
    const bool transfere = fOpcoes.comando == "ler" || fOpcoes.comando == "gravar";
    // Tested on dadas, so even an explicit --bastidor 0 is refused for a model without cabinets.
    if (!fModelo->comBastidores && (dadas.contains("--bastidor") || dadas.contains("--pasta")))
        return erroUso(QStringLiteral("--bastidor e --pasta valem só para centrais com bastidores."));
    if ((fOpcoes.forcar || !fOpcoes.novaSenha.isEmpty()) && fOpcoes.comando != "gravar")
        return erroUso(QStringLiteral("--forcar e --nova-senha valem só para gravar."));
    // comparar and --somente-diferencas work on one file, so --pasta alone is not enough for them.
    if ((fOpcoes.comando == "comparar" || fOpcoes.somenteDiferencas) && fOpcoes.arquivo.isEmpty())
        return erroUso(QStringLiteral("Informe --arquivo (um bastidor por vez)."));
    if (transfere && fOpcoes.arquivo.isEmpty() && fOpcoes.pasta.isEmpty())
        return erroUso(fModelo->comBastidores ? QStringLiteral("Informe --arquivo ou --pasta.")
                                              : QStringLiteral("Informe --arquivo."));
    // This applies to every on-line command, monitor and identificar included.
    if (!fOpcoes.arquivo.isEmpty() && !fOpcoes.pasta.isEmpty())
        return erroUso(QStringLiteral("Use --arquivo ou --pasta, não os dois."));
    // Again tested on dadas: --bastidor 0 with --pasta is refused like any other number.
    if (!fOpcoes.pasta.isEmpty() && dadas.contains("--bastidor"))
        return erroUso(QStringLiteral("--pasta já trata todos os bastidores: não use --bastidor."));
    if (!fOpcoes.novaSenha.isEmpty() && !quatroDigitos.match(fOpcoes.novaSenha).hasMatch())
        return erroUso(QStringLiteral("A nova senha deve ter 4 dígitos."));
    // A value of 0 keeps monitor running until it is interrupted; a negative count is refused.
    if (fOpcoes.segundos < 0)
        return erroUso(QStringLiteral("--segundos não pode ser negativo."));
    return 0;
}
