#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "link/trelogioacelerado.h"
#include "link/ttcomunicacao.h"
#include "tclicomum.h"
#include "tmodeloscli.h"
#include "register/ttgenericdao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <unistd.h>

using namespace TCliComum;

namespace {

const QString msgIncompativel = QStringLiteral(
    "Versão da central incompatível com a versão do rozavorovir!\rAtualize o seu software rozavorovir.");

// Time allowed for the log-off answer before giving up on it.
constexpr int esperaLogoffMs = 3000;

} // namespace

TCliRozavorovir::TCliRozavorovir()
{
    fTerminal = ::isatty(STDERR_FILENO);
    registraModelosCli();
}

TCliRozavorovir::~TCliRozavorovir()
{
    TPortas::define(static_cast<IPortaShell*>(nullptr));
    TPortas::define(static_cast<IPortaProgresso*>(nullptr));
    if (fModelo && fModelo->defineMonitorTexto)
        fModelo->defineMonitorTexto(nullptr);
    TNotificador::define(nullptr);
    fControle.reset();
}


QString TCliRozavorovir::ajuda()
{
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
        "\n"
        "CONEXÃO:\n"
        "  --modelo NOME        \"PABX ZEPH\", \"TRIVANO 48/64/144\", \"TRIVANO 32 (MX-100)\" ou \"TRIVANO 32 (MX-200)\"\n"
        "  --host H --porta P   endereço da central (PABX)\n"
        "  --serial DISPOSITIVO porta serial (centrais de condomínio)\n"
        "  --senha NNNN         senha de acesso da central (4 dígitos)\n"
        "  --tentativas N       tentativas por pacote (padrão 5)\n"
        "  --cliente NOME       modelo, endereço, senha e tentativas do registro local\n"
        "                       (as opções acima, quando dadas, prevalecem)\n"
        "  --log ARQ            grava os pacotes trocados (TX/RX, com horário em ms) em ARQ\n"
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
        "\n"
        "Saída: 0 sucesso; 1 recusa da central, falha de comunicação ou arquivo recusado; 2 uso incorreto;\n"
        "       3 (comparar) há diferenças; 4 (gravar, conferir) o arquivo não passa nas conferências.\n");
}

const QList<TComandoCli>& TCliRozavorovir::comandos()
{
    static const QList<TComandoCli> c = {
        {"identificar", nullptr, &TCliRozavorovir::identificar},
        {"ler", nullptr, &TCliRozavorovir::ler},
        {"gravar", nullptr, &TCliRozavorovir::gravar},
        {"comparar", nullptr, &TCliRozavorovir::comparar},
        {"monitor", nullptr, &TCliRozavorovir::monitor},
        {"conferir", &TCliRozavorovir::conferir, nullptr},
        {"clientes", &TCliRozavorovir::clientes, nullptr},
    };
    return c;
}


int TCliRozavorovir::interpreta(const QStringList& args)
{
    auto erroUso = [](const QString& texto) {
        escreve(stderr, texto + QStringLiteral("\nUse --help para ver as opções.\n"));
        return codigoUso;
    };
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))
        return -1;
    if (args.isEmpty())
        return erroUso(QStringLiteral("Informe o comando."));
    fOpcoes.comando = args.first();
    for (const TComandoCli& c : comandos())
        if (fOpcoes.comando == QLatin1String(c.nome))
            fComando = &c;
    if (!fComando)
        return erroUso(QStringLiteral("Comando desconhecido: %1").arg(fOpcoes.comando));
    QSet<QString> dadas;
    for (int i = 1; i < args.size(); ++i) {
        const QString& op = args.at(i);
        dadas.insert(op);
        if (op == "--forcar") {
            fOpcoes.forcar = true;
            continue;
        }
        if (op == "--somente-diferencas") {
            fOpcoes.somenteDiferencas = true;
            continue;
        }
        if (i + 1 >= args.size())
            return erroUso(QStringLiteral("Falta o valor de %1.").arg(op));
        const QString valor = args.at(++i);
        bool ok = true;
        if (op == "--modelo") fOpcoes.modelo = valor;
        else if (op == "--host") fOpcoes.host = valor;
        else if (op == "--porta") fOpcoes.porta = valor.toInt(&ok);
        else if (op == "--serial") fOpcoes.serial = valor;
        else if (op == "--senha") fOpcoes.senha = valor;
        else if (op == "--tentativas") fOpcoes.tentativas = valor.toInt(&ok);
        else if (op == "--cliente") fOpcoes.cliente = valor;
        else if (op == "--arquivo") fOpcoes.arquivo = valor;
        else if (op == "--segundos") fOpcoes.segundos = valor.toInt(&ok);
        else if (op == "--bastidor") { fOpcoes.bastidor = valor.toInt(&ok); ok = ok && fOpcoes.bastidor >= 0; }
        else if (op == "--pasta") fOpcoes.pasta = valor;
        else if (op == "--nova-senha") fOpcoes.novaSenha = valor;
        else if (op == "--log") fOpcoes.log = valor;
        else return erroUso(QStringLiteral("Opção desconhecida: %1").arg(op));
        if (!ok)
            return erroUso(QStringLiteral("Valor inválido para %1: %2").arg(op, valor));
    }
    if (fComando->semConexao) {
        const int r = (this->*fComando->semConexao)();
        return r;
    }
    if (!fOpcoes.cliente.isEmpty()) {
        // The register fills what the command line did not say.
        const auto c = clienteDoRegistro(fOpcoes.cliente);
        if (!c)
            return 1;
        if (!dadas.contains("--modelo")) fOpcoes.modelo = c->fModelo;
        if (!dadas.contains("--host")) fOpcoes.host = c->fHost;
        if (!dadas.contains("--porta")) fOpcoes.porta = c->fPorta.toInt();
        if (!dadas.contains("--senha")) fOpcoes.senha = c->fSenha;
        if (!dadas.contains("--tentativas")) fOpcoes.tentativas = c->fTentativas;
        fClienteRegistro = c;
    }
    fModelo = TRegistroModelos::porNome(fOpcoes.modelo);
    if (!fModelo)
        return erroUso(QStringLiteral("Modelo não suportado pela linha de comando: \"%1\".").arg(fOpcoes.modelo));
    if (fModelo->serial) {
        if (fOpcoes.serial.isEmpty())
            return erroUso(QStringLiteral("Informe --serial com a porta serial da central."));
    } else if (fOpcoes.host.isEmpty() || fOpcoes.porta <= 0 || fOpcoes.porta > 65535) {
        return erroUso(QStringLiteral("Informe --host e --porta (1 a 65535) da central."));
    }
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(fOpcoes.senha).hasMatch())
        return erroUso(QStringLiteral("A senha deve ter 4 dígitos."));
    if (fOpcoes.tentativas < 0 || fOpcoes.tentativas > 254)
        return erroUso(QStringLiteral("--tentativas deve estar entre 0 e 254."));
    const bool transfere = fOpcoes.comando == "ler" || fOpcoes.comando == "gravar";
    if (!fModelo->comBastidores && (dadas.contains("--bastidor") || dadas.contains("--pasta")))
        return erroUso(QStringLiteral("--bastidor e --pasta valem só para centrais com bastidores."));
    if ((fOpcoes.forcar || !fOpcoes.novaSenha.isEmpty()) && fOpcoes.comando != "gravar")
        return erroUso(QStringLiteral("--forcar e --nova-senha valem só para gravar."));
    if (fOpcoes.somenteDiferencas && fOpcoes.comando != "gravar")
        return erroUso(QStringLiteral("--somente-diferencas vale só para gravar."));
    if ((fOpcoes.comando == "comparar" || fOpcoes.somenteDiferencas) && fOpcoes.arquivo.isEmpty())
        return erroUso(QStringLiteral("Informe --arquivo (um bastidor por vez)."));
    if (transfere && fOpcoes.arquivo.isEmpty() && fOpcoes.pasta.isEmpty())
        return erroUso(fModelo->comBastidores ? QStringLiteral("Informe --arquivo ou --pasta.")
                                              : QStringLiteral("Informe --arquivo."));
    if (!fOpcoes.arquivo.isEmpty() && !fOpcoes.pasta.isEmpty())
        return erroUso(QStringLiteral("Use --arquivo ou --pasta, não os dois."));
    if (!fOpcoes.pasta.isEmpty() && dadas.contains("--bastidor"))
        return erroUso(QStringLiteral("--pasta já trata todos os bastidores: não use --bastidor."));
    if (!fOpcoes.novaSenha.isEmpty() && !quatroDigitos.match(fOpcoes.novaSenha).hasMatch())
        return erroUso(QStringLiteral("A nova senha deve ter 4 dígitos."));
    if (fOpcoes.segundos < 0)
        return erroUso(QStringLiteral("--segundos não pode ser negativo."));
    return 0;
}

void TCliRozavorovir::inicia()
{
    TNotificador::define(this);
    TPortas::define(static_cast<IPortaShell*>(this));
    TPortas::define(static_cast<IPortaProgresso*>(this));
    if (fModelo->defineMonitorTexto)
        fModelo->defineMonitorTexto(this);

    if (!fOpcoes.log.isEmpty() && !abreLog()) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(codigoFalha); });
        return;
    }
    const bool diferencas = fOpcoes.comando == "comparar" || fOpcoes.somenteDiferencas;
    if (diferencas && !carregaArquivo()) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(codigoFalha); });
        return;
    }
    if (fOpcoes.comando == "gravar" && !diferencas
        && !(fModelo->comBastidores ? carregaArquivosBastidores() : carregaArquivo())) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(codigoFalha); });
        return;
    }
    fComunicacao = std::make_unique<TTComunicacao>(&TRelogioAcelerado::doAmbiente());
    fComunicacao->setShellConectado([this] { return fConectado; });
    connect(fComunicacao.get(), &TTComunicacao::listaConcluida, this, &TCliRozavorovir::listaConcluida);
    if (fLog) {
        fComunicacao->setTraceVisivel(true);
        connect(fComunicacao.get(), &TTComunicacao::linhaTrace, this, [this](const QString& l) {
            fLog->write((TTComunicacao::linhaDeLog(QDateTime::currentDateTime(), l) + QLatin1Char('\n')).toUtf8());
            fLog->flush();
        });
    }
    fControle = std::make_unique<TControle>(*fComunicacao);
    fControle->createComandos(fModelo->modelo);
    if (fModelo->serial) {
        if (!fControle->conectar(fOpcoes.serial, fOpcoes.tentativas, QStringLiteral("cli")))
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(codigoFalha); });
    } else {
        fControle->conectar(fOpcoes.host, fOpcoes.porta, fOpcoes.tentativas, QStringLiteral("cli"));
    }
}

void TCliRozavorovir::mensagem(const QString& texto, TIconeAviso)
{
    falha(texto);
}

bool TCliRozavorovir::pergunta(const QString& texto)
{
    falha(texto);
    return false;
}

void TCliRozavorovir::falha(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    escreve(stderr, t + QLatin1Char('\n'));
    encerra(1);
}

void TCliRozavorovir::desconectar()
{
    fControle->desconectar();
    atualizaBarraDeStatus(QStringLiteral("F"), {}, {});
}

void TCliRozavorovir::atualizaBarraDeStatus(const QString& c, const QString&, const QString&)
{
    fConectado = c == QLatin1String("T");
    if (fComunicacao)
        fComunicacao->reavaliaKeepAlive();
}

bool TCliRozavorovir::versaoCompativel(TModelo, bool mostrarMensagem)
{
    if (!fModelo->versaoCompativel || fModelo->versaoCompativel())
        return true;
    if (mostrarMensagem)
        falha(msgIncompativel);
    return false;
}

void TCliRozavorovir::chamaProgramacao(TModelo, int)
{
    if (fIdentificado || fEncerrando)
        return;
    fIdentificado = true;
    // Let the numbering answer finish (its confirmation) before the next request.
    QTimer::singleShot(0, this, &TCliRozavorovir::identificado);
}

void TCliRozavorovir::identificado()
{
    if (fEncerrando)
        return;
    if (fComando && fComando->identificado)
        (this->*fComando->identificado)();
}

void TCliRozavorovir::listaConcluida(char comando)
{
    if (fEncerrando) {
        // The log-off: 'u' (PABX) or a '`' list (the serial centrals log off with it).
        if (comando == 'u' || comando == '`')
            QCoreApplication::exit(fCodigo);
        return;
    }
    if (fFase != TFase::Nenhuma) {
        if (comando == 'd' || comando == 'f')
            bastidorConcluido(comando);
        return;
    }
    if (fFaseDif != TFaseDiferencas::Nenhuma) {
        if (comando == 'd' || comando == 'f')
            diferencasConcluidas(comando);
        return;
    }
    if (comando == 'd' && fOpcoes.comando == "ler")
        encerra(gravaArquivo() ? 0 : 1);
    else if (comando == 'f' && fOpcoes.comando == "gravar")
        encerra(0);
    else if (comando == 'g' && fOpcoes.comando == "monitor" && !fAoFecharMonitor)
        encerra(0);
}

void TCliRozavorovir::interrompe()
{
    if (fAoFecharMonitor) {
        auto f = std::move(fAoFecharMonitor);
        fAoFecharMonitor = nullptr;
        f(); // event flow off; its confirmation ends the program
        return;
    }
    encerra(fCodigo);
}

void TCliRozavorovir::encerra(int codigo)
{
    if (fEncerrando)
        return;
    fEncerrando = true;
    fCodigo = codigo;
    if (fTerminal && fTotal > 0 && codigo == 0)
        escreve(stderr, QStringLiteral("\n"));
    if (!fConectado || !fControle) {
        QTimer::singleShot(0, qApp, [codigo] { QCoreApplication::exit(codigo); });
        return;
    }
    // Log off politely; the program ends when the central confirms or after a short wait.
    fControle->desconectar();
    fConectado = false;
    QTimer::singleShot(esperaLogoffMs, qApp, [this] { QCoreApplication::exit(fCodigo); });
}

void TCliRozavorovir::abre(TJanelaProgresso j, int total)
{
    fAberta[int(j)] = true;
    fTotal = total;
    fUltimoPercentual = -1;
    avanca(j, 0);
}

void TCliRozavorovir::avanca(TJanelaProgresso j, int posicao)
{
    if (fTotal <= 0)
        return;
    int pct = int(qint64(posicao) * 100 / fTotal);
    if (!fTerminal)
        pct -= pct % 10; // a line every 10% in a log
    if (pct == fUltimoPercentual)
        return;
    fUltimoPercentual = pct;
    const QString rotulo = j == TJanelaProgresso::Download ? QStringLiteral("Recebendo programação")
                                                            : QStringLiteral("Enviando programação");
    if (fTerminal) {
        const int cheios = pct * 30 / 100;
        escreve(stderr, QStringLiteral("\r%1 [%2%3] %4%").arg(rotulo, QString(cheios, QLatin1Char('#')),
                                                               QString(30 - cheios, QLatin1Char(' ')))
                            .arg(pct, 3));
    } else {
        escreve(stderr, QStringLiteral("%1: %2%\n").arg(rotulo).arg(pct));
    }
}

void TCliRozavorovir::abre(std::function<void()> aoFechar)
{
    fAoFecharMonitor = std::move(aoFechar);
}

void TCliRozavorovir::linha(const QString& texto)
{
    escreve(stdout, texto + QLatin1Char('\n'));
}

bool TCliRozavorovir::abreLog()
{
    fLog = std::make_unique<QFile>(fOpcoes.log);
    if (fLog->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return true;
    escreve(stderr, QStringLiteral("Não foi possível gravar o log %1: %2\n").arg(fOpcoes.log, fLog->errorString()));
    fLog.reset();
    return false;
}

bool TCliRozavorovir::carregaArquivo()
{
    // Refused before connecting when it cannot be a programming of this model at all.
    QString erro;
    switch (TArquivoProgramacao::abre(fModelo->arquivo, fOpcoes.arquivo, {}, &fImagemArquivo, &erro)) {
    case TArquivoProgramacao::TResultado::Ok: return true;
    case TArquivoProgramacao::TResultado::Incompativel:
        escreve(stderr, QString(msgArquivoRecusado).replace(QLatin1Char('\r'), QLatin1Char('\n')) + "\n");
        return false;
    case TArquivoProgramacao::TResultado::ErroLeitura: break;
    }
    escreve(stderr, QStringLiteral("Não foi possível ler o arquivo %1: %2\n").arg(fOpcoes.arquivo, erro));
    return false;
}
