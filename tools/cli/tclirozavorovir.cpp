#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "link/trelogioacelerado.h"
#include "link/ttcomunicacao.h"
#include "tmodeloscli.h"
#include "register/taplicacao.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

void escreve(FILE* f, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), f);
    std::fflush(f);
}

const QString msgIncompativel = QStringLiteral(
    "Versão da central incompatível com a versão do rozavorovir!\rAtualize o seu software rozavorovir.");
const QString msgArquivoRecusado = QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel);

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
        "  rozavorovir-cli gravar      CONEXÃO --arquivo ARQ [--somente-diferencas]\n"
        "  rozavorovir-cli comparar    CONEXÃO --arquivo ARQ [--bastidor N]\n"
        "  rozavorovir-cli monitor     CONEXÃO [--segundos S]\n"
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
        "  --forcar             grava um arquivo cujo nome indica outro bastidor\n"
        "  --nova-senha NNNN    confirma a senha de sistema trazida pelo arquivo\n"
        "\n"
        "identificar  conecta, mostra versões, quantidades e numeração física, desconecta\n"
        "ler          recebe toda a programação e grava o arquivo (como \"Salvar\" do editor)\n"
        "gravar       confere o arquivo (como \"Abrir\") e envia toda a programação; com\n"
        "             --somente-diferencas lê a central, envia só o que difere do arquivo e\n"
        "             relê o que enviou para conferir\n"
        "comparar     lê a central e mostra cada diferença para o arquivo:\n"
        "             página | linha | parâmetro | central | arquivo\n"
        "monitor      mostra os eventos de status (número status telefone) até Ctrl+C ou S segundos\n"
        "\n"
        "Saída: 0 sucesso; 1 recusa da central, falha de comunicação ou arquivo recusado; 2 uso incorreto;\n"
        "       3 (comparar) há diferenças.\n");
}

int TCliRozavorovir::interpreta(const QStringList& args)
{
    auto erroUso = [](const QString& texto) {
        escreve(stderr, texto + QStringLiteral("\nUse --help para ver as opções.\n"));
        return 2;
    };
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))
        return -1;
    if (args.isEmpty())
        return erroUso(QStringLiteral("Informe o comando."));
    fOpcoes.comando = args.first();
    static const QStringList comandos = {"identificar", "ler", "gravar", "comparar", "monitor", "clientes"};
    if (!comandos.contains(fOpcoes.comando))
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
    if (fOpcoes.comando == "clientes")
        return listaClientes();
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
    if (!fModelo->comBastidores
        && (dadas.contains("--bastidor") || dadas.contains("--pasta") || fOpcoes.forcar))
        return erroUso(QStringLiteral("--bastidor, --pasta e --forcar valem só para centrais com bastidores."));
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
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
        return;
    }
    const bool diferencas = fOpcoes.comando == "comparar" || fOpcoes.somenteDiferencas;
    if (diferencas && !carregaArquivo()) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
        return;
    }
    if (fOpcoes.comando == "gravar" && !diferencas
        && !(fModelo->comBastidores ? carregaArquivosBastidores() : carregaArquivo())) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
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
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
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
    if (fOpcoes.comando == "comparar" || fOpcoes.somenteDiferencas) {
        iniciaDiferencas();
        return;
    }
    if (fModelo->comBastidores && (fOpcoes.comando == "ler" || fOpcoes.comando == "gravar")) {
        identificadoBastidores();
        return;
    }
    if (fOpcoes.comando == "identificar") {
        QString texto = QStringLiteral("modelo: %1\n").arg(fOpcoes.modelo);
        if (fModelo->identificacao)
            for (const TLinhaIdentificacao& l : fModelo->identificacao())
                texto += l.chave + QStringLiteral(": ") + l.valor + QLatin1Char('\n');
        escreve(stdout, texto);
        encerra(0);
    } else if (fOpcoes.comando == "ler") {
        fControle->execute(tcLerTudo);
    } else if (fOpcoes.comando == "gravar") {
        // Checked as the editor's "Abrir" does, now against the connected central.
        QByteArray imagem;
        if (TArquivoProgramacao::confere(fModelo->arquivo, fImagemArquivo, fModelo->versaoBaseDados(), &imagem)
            != TArquivoProgramacao::TResultado::Ok) {
            falha(msgArquivoRecusado);
            return;
        }
        fModelo->defineImagem(0, imagem);
        fControle->execute(tcGravarTudo);
    } else if (fOpcoes.comando == "monitor") {
        fControle->execute(tcAbrirCti);
        if (fOpcoes.segundos > 0)
            QTimer::singleShot(fOpcoes.segundos * 1000, this, &TCliRozavorovir::interrompe);
    }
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

bool TCliRozavorovir::abreRegistro()
{
    TAplicacao::preparaAmbienteDoBanco();
    const QString caminho = TAplicacao::caminhoDoBancoDeDados();
    if (!QFileInfo::exists(caminho)) {
        escreve(stderr, QStringLiteral("Registro local não encontrado: %1\n").arg(caminho));
        return false;
    }
    try {
        fRegistro = std::make_unique<TTGenericDao>(caminho);
    } catch (const TErroBanco& e) {
        escreve(stderr, QString(e.mensagem()).replace(QLatin1Char('\r'), QLatin1Char('\n')) + "\n");
        return false;
    }
    return true;
}

std::optional<TCliente> TCliRozavorovir::clienteDoRegistro(const QString& nome)
{
    if (!abreRegistro())
        return std::nullopt;
    for (const TCliente& c : TClienteDao().lerTodos())
        if (c.fNome == nome)
            return c;
    escreve(stderr, QStringLiteral("Cliente não encontrado no registro local: %1\n").arg(nome));
    return std::nullopt;
}

int TCliRozavorovir::listaClientes()
{
    if (!abreRegistro())
        return 1;
    for (const TCliente& c : TClienteDao().lerTodos())
        escreve(stdout, c.fNome + QLatin1Char('\t') + c.fModelo + QLatin1Char('\n'));
    return -2;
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

bool TCliRozavorovir::gravaArquivo()
{
    if (fModelo->carimbaIdentidade)
        fModelo->carimbaIdentidade(true);
    QString erro;
    if (TArquivoProgramacao::salva(fOpcoes.arquivo, fModelo->imagem(0), &erro))
        return true;
    escreve(stderr, QStringLiteral("Não foi possível gravar o arquivo %1: %2\n").arg(fOpcoes.arquivo, erro));
    return false;
}

// ---- centrals with cabinets ------------------------------------------------

QString TCliRozavorovir::caminhoDoBastidor(int bastidor) const
{
    if (fOpcoes.pasta.isEmpty())
        return fOpcoes.arquivo;
    return QDir(fOpcoes.pasta).filePath(fModelo->nomeSugerido(fOpcoes.cliente, bastidor));
}

bool TCliRozavorovir::carregaArquivosBastidores()
{
    // Refused before connecting: files that cannot be this model's, a file whose
    // name says another cabinet (unless --forcar), two files for one cabinet.
    QMap<int, QString> caminhos;
    if (fOpcoes.pasta.isEmpty()) {
        const int alvo = qMax(fOpcoes.bastidor, 0);
        const int doNome = fModelo->bastidorDoArquivo ? fModelo->bastidorDoArquivo(fOpcoes.arquivo) : -1;
        if (doNome >= 0 && doNome != alvo && !fOpcoes.forcar) {
            escreve(stderr, QStringLiteral("O nome do arquivo %1 indica o bastidor %2, não o %3.\n"
                                           "Use --forcar para gravá-lo assim mesmo no bastidor %3.\n")
                                .arg(fOpcoes.arquivo).arg(doNome).arg(alvo));
            return false;
        }
        caminhos[alvo] = fOpcoes.arquivo;
    } else {
        const QDir pasta(fOpcoes.pasta);
        if (!pasta.exists()) {
            escreve(stderr, QStringLiteral("Pasta não encontrada: %1\n").arg(fOpcoes.pasta));
            return false;
        }
        for (const QString& nome : pasta.entryList(QDir::Files, QDir::Name)) {
            const int b = fModelo->bastidorDoArquivo ? fModelo->bastidorDoArquivo(nome) : -1;
            if (b < 0)
                continue;
            if (caminhos.contains(b)) {
                escreve(stderr, QStringLiteral("Dois arquivos para o bastidor %1: %2 e %3\n")
                                    .arg(b)
                                    .arg(QFileInfo(caminhos[b]).fileName(), nome));
                return false;
            }
            caminhos[b] = pasta.filePath(nome);
        }
        if (caminhos.isEmpty()) {
            escreve(stderr, QStringLiteral("Nenhum arquivo de bastidor em %1\n").arg(fOpcoes.pasta));
            return false;
        }
    }
    for (auto it = caminhos.cbegin(); it != caminhos.cend(); ++it) {
        QString erro;
        QByteArray imagem;
        switch (TArquivoProgramacao::abre(fModelo->arquivo, it.value(), {}, &imagem, &erro)) {
        case TArquivoProgramacao::TResultado::Ok:
            fImagensBastidor[it.key()] = imagem;
            fArquivosBastidor[it.key()] = it.value();
            continue;
        case TArquivoProgramacao::TResultado::Incompativel:
            escreve(stderr, it.value() + QStringLiteral(":\n")
                                + QString(msgArquivoRecusado).replace(QLatin1Char('\r'), QLatin1Char('\n')) + "\n");
            return false;
        case TArquivoProgramacao::TResultado::ErroLeitura: break;
        }
        escreve(stderr, QStringLiteral("Não foi possível ler o arquivo %1: %2\n").arg(it.value(), erro));
        return false;
    }
    return true;
}

void TCliRozavorovir::identificadoBastidores()
{
    const QList<int> presentes = fModelo->bastidores();
    QList<int> alvos;
    if (fOpcoes.comando == "ler")
        alvos = fOpcoes.pasta.isEmpty() ? QList<int>{qMax(fOpcoes.bastidor, 0)} : presentes;
    else
        alvos = fImagensBastidor.keys();
    for (int b : alvos)
        if (!presentes.contains(b)) {
            falha(QStringLiteral("O bastidor %1 não está presente na central.").arg(b));
            return;
        }
    if (fOpcoes.comando == "ler") {
        if (!fOpcoes.pasta.isEmpty() && !QDir().mkpath(fOpcoes.pasta)) {
            falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(fOpcoes.pasta));
            return;
        }
        fFase = TFase::Lendo;
        fFila = alvos;
    } else {
        // First what the checks need of every cabinet, then the files, the
        // main cabinet last so that its system settings are the ones that stay.
        fFase = TFase::Conferindo;
        fFila = presentes;
    }
    proximoBastidor();
}

bool TCliRozavorovir::preparaGravacaoBastidor(int bastidor)
{
    if (!fModelo->selecionaBastidor(bastidor) || !versaoCompativel(fModelo->modelo, true))
        return false;
    // Checked as the editor's "Abrir" does, now against this cabinet's version.
    QByteArray imagem;
    if (TArquivoProgramacao::confere(fModelo->arquivo, fImagensBastidor.value(bastidor), fModelo->versaoBaseDados(),
                                     &imagem)
        != TArquivoProgramacao::TResultado::Ok) {
        falha(fArquivosBastidor.value(bastidor) + QLatin1Char('\n') + msgArquivoRecusado);
        return false;
    }
    fModelo->defineImagem(bastidor, imagem);
    if (fModelo->confereGravacao) {
        const QString problema = fModelo->confereGravacao();
        if (!problema.isEmpty()) {
            falha(fArquivosBastidor.value(bastidor) + QLatin1Char('\n') + problema);
            return false;
        }
    }
    const QString senhaArquivo = fModelo->senhaDaImagem ? fModelo->senhaDaImagem() : QString();
    if (!senhaArquivo.isEmpty() && senhaArquivo != TPortas::shell().senhaSistema()
        && senhaArquivo != fOpcoes.novaSenha) {
        falha(fArquivosBastidor.value(bastidor)
              + QStringLiteral("\nA senha de sistema do arquivo é diferente da senha do cliente.\n"
                               "Para trocá-la na central, confirme com --nova-senha e a senha do arquivo."));
        return false;
    }
    return true;
}

void TCliRozavorovir::proximoBastidor()
{
    while (!fEncerrando) {
        if (fFila.isEmpty()) {
            if (fFase != TFase::Conferindo) {
                encerra(0);
                return;
            }
            // Every cabinet's numbers are known: the files take their cabinets' place.
            for (auto it = fImagensBastidor.cbegin(); it != fImagensBastidor.cend(); ++it) {
                fModelo->selecionaBastidor(it.key());
                fModelo->defineImagem(it.key(), it.value());
                if (fModelo->imagemConhecida)
                    fModelo->imagemConhecida(false);
            }
            fFase = TFase::Gravando;
            const QList<int> alvos = fImagensBastidor.keys();
            fFila = QList<int>(alvos.crbegin(), alvos.crend());
            continue;
        }
        fBastidorEmCurso = fFila.takeFirst();
        switch (fFase) {
        case TFase::Lendo:
            if (!fModelo->selecionaBastidor(fBastidorEmCurso) || !versaoCompativel(fModelo->modelo, true))
                return;
            escreve(stderr, QStringLiteral("Bastidor %1\n").arg(fBastidorEmCurso));
            fControle->execute(tcLerTudo);
            return;
        case TFase::Conferindo:
            if (!fModelo->selecionaBastidor(fBastidorEmCurso))
                return;
            if (fModelo->lerParaConferencia && fModelo->lerParaConferencia(*fControle)) {
                escreve(stderr, QStringLiteral("Bastidor %1: numeração flexível\n").arg(fBastidorEmCurso));
                return;
            }
            continue;
        case TFase::Gravando:
            if (!preparaGravacaoBastidor(fBastidorEmCurso))
                return;
            escreve(stderr, QStringLiteral("Bastidor %1\n").arg(fBastidorEmCurso));
            fControle->execute(tcGravarTudo);
            return;
        case TFase::Nenhuma: return;
        }
    }
}

void TCliRozavorovir::bastidorConcluido(char comando)
{
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    fTotal = 0;
    if (fFase == TFase::Lendo && comando == 'd') {
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(true);
        QString erro;
        const QString caminho = caminhoDoBastidor(fBastidorEmCurso);
        if (!TArquivoProgramacao::salva(caminho, fModelo->imagem(fBastidorEmCurso), &erro)) {
            escreve(stderr, QStringLiteral("Não foi possível gravar o arquivo %1: %2\n").arg(caminho, erro));
            encerra(1);
            return;
        }
        escreve(stdout, caminho + QLatin1Char('\n'));
    } else if (fFase == TFase::Conferindo && comando == 'd') {
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(false);
    } else if (fFase == TFase::Gravando && comando == 'f') {
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(true);
    } else {
        return;
    }
    proximoBastidor();
}

void TCliRozavorovir::atualizaSenha(const QString&, const QString& senha)
{
    if (!fClienteRegistro)
        return;
    fClienteRegistro->fSenha = senha.rightJustified(4, QLatin1Char('0'));
    if (TClienteAction().atualizar(*fClienteRegistro))
        escreve(stderr, QStringLiteral("Senha do cliente %1 atualizada no registro local.\n").arg(fClienteRegistro->fNome));
}

// ---- comparing with the central ---------------------------------------------

bool TCliRozavorovir::abreLog()
{
    fLog = std::make_unique<QFile>(fOpcoes.log);
    if (fLog->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return true;
    escreve(stderr, QStringLiteral("Não foi possível gravar o log %1: %2\n").arg(fOpcoes.log, fLog->errorString()));
    fLog.reset();
    return false;
}

void TCliRozavorovir::iniciaDiferencas()
{
    const int b = qMax(fOpcoes.bastidor, 0);
    if (!fModelo->camposComparaveis) {
        falha(QStringLiteral("A comparação com a central não está disponível para o modelo %1.").arg(fModelo->nome));
        return;
    }
    if (fModelo->comBastidores) {
        if (!fModelo->bastidores().contains(b)) {
            falha(QStringLiteral("O bastidor %1 não está presente na central.").arg(b));
            return;
        }
        if (!fModelo->selecionaBastidor(b) || !versaoCompativel(fModelo->modelo, true))
            return;
    }
    // Checked as the editor's "Abrir" does, against the connected central's version.
    if (TArquivoProgramacao::confere(fModelo->arquivo, fImagemArquivo, fModelo->versaoBaseDados(), &fImagemConferida)
        != TArquivoProgramacao::TResultado::Ok) {
        falha(msgArquivoRecusado);
        return;
    }
    fFaseDif = TFaseDiferencas::LendoCentral;
    fControle->execute(tcLerTudo);
}

void TCliRozavorovir::diferencasConcluidas(char comando)
{
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    fTotal = 0;
    const int b = qMax(fOpcoes.bastidor, 0);
    if (fFaseDif == TFaseDiferencas::LendoCentral && comando == 'd') {
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(true);
        fImagemCentral = fModelo->imagem(b);
        const QList<TCampoComparavel> campos = fModelo->camposComparaveis(b);
        fDiferencas = TComparacao::compara(campos, fImagemCentral, fImagemConferida);
        if (fOpcoes.comando == "comparar") {
            QString texto;
            for (const TDiferenca& d : fDiferencas)
                texto += TComparacao::linhaTexto(d) + QLatin1Char('\n');
            escreve(stdout, texto);
            encerra(fDiferencas.isEmpty() ? 0 : 3);
            return;
        }
        if (fDiferencas.isEmpty()) {
            escreve(stderr, QStringLiteral("Nenhuma diferença: nada a enviar.\n"));
            encerra(0);
            return;
        }
        // The same checks as a whole write, on the image the central will hold.
        fModelo->defineImagem(b, fImagemConferida);
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(false);
        if (fModelo->confereGravacao) {
            const QString problema = fModelo->confereGravacao();
            if (!problema.isEmpty()) {
                falha(problema);
                return;
            }
        }
        const QString senhaArquivo = fModelo->senhaDaImagem ? fModelo->senhaDaImagem() : QString();
        if (!senhaArquivo.isEmpty() && senhaArquivo != TPortas::shell().senhaSistema()
            && senhaArquivo != fOpcoes.novaSenha) {
            falha(QStringLiteral("A senha de sistema do arquivo é diferente da senha do cliente.\n"
                                 "Para trocá-la na central, confirme com --nova-senha e a senha do arquivo."));
            return;
        }
        for (const TDiferenca& d : fDiferencas)
            escreve(stdout, TComparacao::linhaTexto(d) + QLatin1Char('\n'));
        fFaseDif = TFaseDiferencas::Enviando;
        fControle->Comandos()->enviaItens('f', TComparacao::itensDeEnvio(fDiferencas, campos));
    } else if (fFaseDif == TFaseDiferencas::Enviando && comando == 'f') {
        // Read back into what the central held before, so that only the
        // answers can make a field equal to the file.
        fModelo->defineImagem(b, fImagemCentral);
        QList<QByteArray> itens;
        for (const TDiferenca& d : fDiferencas)
            itens += d.itensLeitura;
        fFaseDif = TFaseDiferencas::Relendo;
        fControle->Comandos()->enviaItens('d', itens);
    } else if (fFaseDif == TFaseDiferencas::Relendo && comando == 'd') {
        const QByteArray lida = fModelo->imagem(b);
        QStringList falhas;
        for (const TDiferenca& d : fDiferencas)
            if (lida.mid(d.endereco, d.largura) != fImagemConferida.mid(d.endereco, d.largura))
                falhas << TComparacao::linhaTexto(d);
        if (!falhas.isEmpty()) {
            falha(QStringLiteral("A central não ficou com %1 dos parâmetros enviados:\n%2")
                      .arg(falhas.size())
                      .arg(falhas.join(QLatin1Char('\n'))));
            return;
        }
        // The central now holds the file: the model's image follows it.
        fModelo->defineImagem(b, fImagemConferida);
        escreve(stderr, QStringLiteral("%1 parâmetro(s) enviado(s) e conferido(s).\n").arg(fDiferencas.size()));
        encerra(0);
    }
}
