// The dispatcher: the table of commands, the connection every on-line command
// shares, and the way out (log-off, exit code).
#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "link/trelogioacelerado.h"
#include "link/ttcomunicacao.h"
#include "modelos/ttextoprogramacao.h"
#include "tclicomum.h"
#include "tmodeloscli.h"
#include "modelos/thistorico.h"
#include "register/tregistradorgravacoes.h"
#include "register/ttgenericdao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <unistd.h>

using namespace TCliComum;

namespace {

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
    fRegistrador.reset();
    fHistorico.reset();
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
        {"exportar", &TCliRozavorovir::exportar, nullptr},
        {"importar", &TCliRozavorovir::importar, nullptr},
        {"historico", &TCliRozavorovir::historico, nullptr},
        {"backup", &TCliRozavorovir::backup, nullptr},
    };
    return c;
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
    // A readable text is written as the differences it makes on what the central holds.
    bool texto = false;
    if (!fOpcoes.arquivo.isEmpty() && (fOpcoes.comando == "gravar" || fOpcoes.comando == "comparar")) {
        QFile f(fOpcoes.arquivo);
        texto = f.open(QIODevice::ReadOnly) && TTextoProgramacao::eTexto(f.read(4096));
    }
    const bool diferencas = fOpcoes.comando == "comparar" || fOpcoes.somenteDiferencas || texto;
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
    // Ahead of this program's own handler, which may move on to the next cabinet's
    // image as soon as a read ends.
    registraHistorico();
    connect(fComunicacao.get(), &TTComunicacao::listaConcluida, this, &TCliRozavorovir::listaConcluida);
    if (fOpcoes.comando == "gravar")
        registraGravacoes();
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
    if (comando == 'd' && !fImagemAGravar.isEmpty())
        lidoAntesDeGravar();
    else if (comando == 'd' && fOpcoes.comando == "ler")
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
    {
        QFile f(fOpcoes.arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray conteudo = f.readAll();
            if (TTextoProgramacao::eTexto(conteudo))
                return carregaTexto(conteudo);
        }
    }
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

bool TCliRozavorovir::carregaTexto(const QByteArray& conteudo)
{
    // Checked whole off line (over the factory image) so that a bad line stops
    // the run before anything reaches the central; applied once it is read.
    const TTextoProgramacao::TImportacao r =
        TTextoProgramacao::importa(conteudo, nullptr, fModelo, fModelo->comBastidores ? fOpcoes.bastidor : -1);
    if (!r.ok()) {
        escreve(stderr, QStringLiteral("%1: %2\nNada foi enviado.\n").arg(fOpcoes.arquivo, r.erro));
        return false;
    }
    if (fModelo->comBastidores)
        fOpcoes.bastidor = r.bastidor;
    fTexto = conteudo;
    return true;
}
