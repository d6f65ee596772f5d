/*
 * Runs the backup command. It checks the destination folder, reads the chosen clients from the
 * register, and turns each into a TTarefa. A nested event loop then starts children through
 * proximas, inicia and termina. These share the running count and the per-queue counts, and every
 * finished child frees a slot and starts the next task. Afterwards the summary is printed and,
 * with --git, the texts are committed. It returns -2 when every task ended ok and
 * codigoBackupIncompleto otherwise.
 */
#include "tclirozavorovir.h"

#include "modelos/thistorico.h"
#include "modelos/ttextoprogramacao.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "tclicomum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>

using namespace TCliComum;

// backup: every client of the register (or those named) read with its stored
// connection by a child `ler` each, TCP centrals N at a time and serial ones
// one at a time per device; the programming files and their texts under
// DIR/<cliente>/, a summary table, and with --git one commit of the texts that
// changed.

namespace {

// One per chosen client. relogio becomes valid once the child starts, and processo is set only
// while the child runs.
struct TTarefa
{
    TCliente cliente;
    const TDescritorModelo* modelo = nullptr;
    QString pasta;
    QString fila;     // "tcp" or the serial device: one child at a time per device
    QString problema; // refused before reading
    QMap<QString, QByteArray> anteriores; // the folder's programming files before the run
    QProcess* processo = nullptr;
    QElapsedTimer relogio;
    qint64 ms = 0;
    QString resultado;
    bool ok = false;
    bool mudou = false;
    QStringList textos; // texts written this run
};

const QString sufixoTexto = QStringLiteral("_texto.txt");

// The exported texts end in "_texto.txt", so they are kept out of the programming-file snapshot
// even though both are .txt.
bool eTextoDoBackup(const QString& nome)
{
    return nome.endsWith(sufixoTexto);
}

// "pasta/programacao.txt" becomes "pasta/programacao_texto.txt"; a name without ".txt" gets the
// whole suffix appended.
QString caminhoDoTexto(const QString& arquivo)
{
    QString base = arquivo;
    if (base.endsWith(QLatin1String(".txt")))
        base.chop(4);
    return base + sufixoTexto;
}

// Keys are full paths, so they can be matched against the file paths termina reads. Files that
// cannot be opened are left out, and are then treated as changed.
QMap<QString, QByteArray> programacoesDaPasta(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    const QDir d(pasta);
    for (const QString& n : d.entryList({QStringLiteral("*.txt")}, QDir::Files))
        if (!eTextoDoBackup(n)) {
            QFile f(d.filePath(n));
            if (f.open(QIODevice::ReadOnly))
                r.insert(d.filePath(n), f.readAll());
        }
    return r;
}

// Runs git in `pasta`; the exit code (-1 when git could not run) and what it said.
int git(const QString& pasta, const QStringList& args, QString* saida = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral("git"), args);
    // A git that fails to start, or is still running after 60 s, both count as -1.
    if (!p.waitForStarted() || !p.waitForFinished(60'000))
        return -1;
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString segundos(qint64 ms)
{
    // For example, 1234 ms becomes "1,2 s", with a decimal comma.
    return QString::number(ms / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" s");
}

// What the child said went wrong: its messages without the progress lines.
QString motivo(const QByteArray& erros, int codigo)
{
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(erros).split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("Recebendo programação")))
            continue;
        linhas << t;
    }
    return linhas.isEmpty() ? QStringLiteral("saída %1").arg(codigo) : linhas.join(QLatin1Char(' '));
}

} // namespace

int TCliRozavorovir::backup()
{
    if (fOpcoes.pasta.isEmpty()) {
        escreve(stderr, QStringLiteral("Informe --pasta DIR.\nUse --help para ver as opções.\n"));
        return codigoUso;
    }
    // The destination first: nothing is read when it cannot take the result.
    const QString raiz = QDir(fOpcoes.pasta).absolutePath();
    if (!QDir().mkpath(raiz) || !QFileInfo(raiz).isDir()) {
        escreve(stderr, QStringLiteral("Não foi possível criar a pasta do backup: %1\n").arg(raiz));
        return codigoFalha;
    }
    {
        // The probe file is removed when this block ends; it only proves that the folder accepts
        // writes.
        QTemporaryFile teste(QDir(raiz).filePath(QStringLiteral(".rozavorovir-XXXXXX")));
        if (!teste.open()) {
            escreve(stderr, QStringLiteral("A pasta do backup não permite gravação: %1\n").arg(raiz));
            return codigoFalha;
        }
    }
    if (fOpcoes.git) {
        QString topo;
        // The canonical paths must be equal, so a folder nested inside some other repository is
        // refused.
        if (git(raiz, {QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")}, &topo) != 0
            || QFileInfo(topo).canonicalFilePath() != QFileInfo(raiz).canonicalFilePath()) {
            escreve(stderr, QStringLiteral("A pasta do backup não é um repositório git: %1\n"
                                           "Crie-o antes (git init) ou não use --git.\n")
                                .arg(raiz));
            return codigoFalha;
        }
    }

    if (!abreRegistro())
        return codigoFalha;
    QList<TCliente> doRegistro;
    try {
        doRegistro = TClienteDao().lerTodos();
    } catch (const TErroBanco& e) {
        escreve(stderr, linhas(e.mensagem()) + QLatin1Char('\n'));
        return codigoFalha;
    }
    QList<TCliente> escolhidos;
    if (fOpcoes.clientes.isEmpty()) {
        for (const TCliente& c : doRegistro)
            // The template client that comes with a new register never held a connection.
            if (!(c.fNome == QLatin1String("default") && c.fHost.isEmpty() && c.fSerial.isEmpty()))
                escolhidos << c;
    } else {
        // Any name missing from the register aborts before any client is read.
        for (const QString& nome : std::as_const(fOpcoes.clientes)) {
            auto it = std::find_if(doRegistro.cbegin(), doRegistro.cend(), [&](const TCliente& c) { return c.fNome == nome; });
            if (it == doRegistro.cend()) {
                escreve(stderr, QStringLiteral("Cliente não encontrado no registro local: %1\n").arg(nome));
                return codigoFalha;
            }
            escolhidos << *it;
        }
    }
    // The children read with explicit connections: the embedded register is free for them.
    fRegistro.reset();

    QList<TTarefa> tarefas;
    for (const TCliente& c : escolhidos) {
        TTarefa t;
        t.cliente = c;
        // The first matching problem wins: unsupported model, then a serial model without a port,
        // then a TCP model without a host or a positive port.
        t.modelo = TRegistroModelos::porNome(c.fModelo);
        t.pasta = THistorico::pastaDoCliente(raiz, c.fNome);
        if (!t.modelo)
            t.problema = QStringLiteral("modelo não suportado pela linha de comando");
        else if (t.modelo->serial && c.fSerial.isEmpty())
            t.problema = QStringLiteral("sem porta serial guardada (conecte-o uma vez pelo console)");
        else if (!t.modelo->serial && (c.fHost.isEmpty() || c.fPorta.toInt() <= 0))
            t.problema = QStringLiteral("sem endereço guardado (conecte-o uma vez pelo console)");
        // A refused task still gets a queue but never starts.
        t.fila = t.modelo && t.modelo->serial ? c.fSerial : QStringLiteral("tcp");
        tarefas << t;
    }

    QEventLoop laco;
    int emCurso = 0;
    QMap<QString, int> ocupadas; // children running per queue
    std::function<void()> proximas;
    // The counters are lowered before proximas runs, so the slot this child held can be reused. On
    // success the files come from stdout for cabinet models, one path per line, or are the single
    // programacao.txt. A text is rewritten only when its file's bytes differ from the snapshot or
    // the text is missing.
    auto termina = [&](TTarefa& t, int codigo, bool saiuNormal) {
        t.ms = t.relogio.elapsed();
        const QByteArray erros = t.processo->readAllStandardError();
        const QByteArray saida = t.processo->readAllStandardOutput();
        t.processo->deleteLater();
        t.processo = nullptr;
        --emCurso;
        --ocupadas[t.fila];
        if (!saiuNormal || codigo != 0) {
            t.resultado = QStringLiteral("falhou: ") + motivo(erros, codigo);
        } else {
            // The files this read left: the one named (single image) or those printed (cabinets).
            QStringList arquivos;
            if (t.modelo->comBastidores) {
                for (const QString& l : QString::fromUtf8(saida).split(QLatin1Char('\n')))
                    if (!l.trimmed().isEmpty())
                        arquivos << l.trimmed();
            } else {
                arquivos << QDir(t.pasta).filePath(QStringLiteral("programacao.txt"));
            }
            t.ok = true;
            for (const QString& a : arquivos) {
                QFile f(a);
                if (!f.open(QIODevice::ReadOnly)) {
                    t.ok = false;
                    t.resultado = QStringLiteral("falhou: não foi possível ler %1").arg(a);
                    break;
                }
                const QByteArray bytes = f.readAll();
                const QString texto = caminhoDoTexto(a);
                // An unchanged programming keeps its text, date line and all.
                if (t.anteriores.value(a) == bytes && QFile::exists(texto))
                    continue;
                // A negative cabinet number is clamped to 0.
                const int bastidor = t.modelo->comBastidores ? qMax(0, t.modelo->bastidorDoArquivo(a)) : 0;
                QSaveFile s(texto);
                if (!s.open(QIODevice::WriteOnly)
                    || s.write(TTextoProgramacao::exporta(*t.modelo, bastidor, bytes).toUtf8()) < 0 || !s.commit()) {
                    t.ok = false;
                    t.resultado = QStringLiteral("falhou: não foi possível gravar %1").arg(texto);
                    break;
                }
                t.textos << texto;
                t.mudou = true;
            }
            if (t.ok)
                t.resultado = t.mudou ? QStringLiteral("ok (alterado)") : QStringLiteral("ok");
        }
        proximas();
        if (emCurso == 0)
            laco.quit();
    };
    // The snapshot is taken before the child overwrites the files, so termina can tell whether
    // they changed.
    auto inicia = [&](TTarefa& t) {
        QDir().mkpath(t.pasta);
        t.anteriores = programacoesDaPasta(t.pasta);
        // The password goes in the child's environment: a command line is visible to every user.
        QStringList args{QStringLiteral("ler"), QStringLiteral("--modelo"), t.modelo->nome, QStringLiteral("--tentativas"),
                         QString::number(t.cliente.fTentativas)};
        if (t.modelo->serial)
            args << QStringLiteral("--serial") << t.cliente.fSerial;
        else
            args << QStringLiteral("--host") << t.cliente.fHost << QStringLiteral("--porta") << t.cliente.fPorta;
        if (t.modelo->comBastidores)
            args << QStringLiteral("--pasta") << t.pasta;
        else
            args << QStringLiteral("--arquivo") << QDir(t.pasta).filePath(QStringLiteral("programacao.txt"));
        t.processo = new QProcess;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("ROZAVOROVIR_HISTORICO_CLIENTE"), t.cliente.fNome);
        amb.insert(QStringLiteral("ROZAVOROVIR_SENHA_CENTRAL"), t.cliente.fSenha);
        t.processo->setProcessEnvironment(amb);
        ++emCurso;
        ++ocupadas[t.fila];
        // tarefas is not resized once tasks start, so this pointer stays valid for the handlers.
        TTarefa* pt = &t;
        QObject::connect(t.processo, &QProcess::finished, &laco, [&, pt](int codigo, QProcess::ExitStatus s) {
            termina(*pt, codigo, s == QProcess::NormalExit);
        });
        // A child that failed to start never emits finished, so only this error ends the task
        // here.
        QObject::connect(t.processo, &QProcess::errorOccurred, &laco, [&, pt](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                termina(*pt, -1, false);
        });
        t.relogio.start();
        // The child is this same executable, running its `ler` command.
        t.processo->start(QCoreApplication::applicationFilePath(), args);
    };
    proximas = [&] {
        for (TTarefa& t : tarefas) {
            // Skips refused tasks and those already started.
            if (!t.problema.isEmpty() || t.relogio.isValid())
                continue;
            // For example, with paralelo 3 and five TCP clients, three start at once and each
            // finish starts another; each serial device runs one child at a time.
            const int limite = t.fila == QLatin1String("tcp") ? fOpcoes.paralelo : 1;
            if (ocupadas.value(t.fila) >= limite)
                continue;
            inicia(t);
        }
    };
    // Refused tasks keep ok false and ms 0, so they show as failures in the summary.
    for (TTarefa& t : tarefas)
        if (!t.problema.isEmpty())
            t.resultado = QStringLiteral("falhou: ") + t.problema;
    proximas();
    // The loop is entered only when something started, since only termina calls quit.
    if (emCurso > 0)
        laco.exec();

    // The summary, in the register's order.
    QString tabela = QStringLiteral("cliente | modelo | resultado | tempo\n");
    QStringList mudaram, textos;
    bool todos = true;
    for (const TTarefa& t : std::as_const(tarefas)) {
        tabela += QStringList{t.cliente.fNome, t.cliente.fModelo, t.resultado, segundos(t.ms)}.join(QStringLiteral(" | "))
                  + QLatin1Char('\n');
        todos = todos && t.ok;
        if (t.mudou) {
            mudaram << t.cliente.fNome;
            textos += t.textos;
        }
    }
    escreve(stdout, tabela);

    if (fOpcoes.git && !textos.isEmpty()) {
        QString saida;
        QStringList relativos;
        for (const QString& t : std::as_const(textos))
            relativos << QDir(raiz).relativeFilePath(t);
        // The paths are relative to the repository, and "--" keeps names starting with "-" from
        // being read as options.
        if (git(raiz, QStringList{QStringLiteral("add"), QStringLiteral("--")} + relativos, &saida) != 0) {
            escreve(stderr, QStringLiteral("git add falhou: %1\n").arg(saida));
            return codigoFalha;
        }
        // A machine without a git identity still gets its nightly commit.
        QStringList identidade;
        QString email;
        // The -c settings apply to this one commit only and leave the git config untouched.
        if (git(raiz, {QStringLiteral("config"), QStringLiteral("user.email")}, &email) != 0 || email.isEmpty())
            identidade << QStringLiteral("-c") << QStringLiteral("user.name=rozavorovir") << QStringLiteral("-c")
                       << QStringLiteral("user.email=rozavorovir@localhost");
        const QString mensagem = QStringLiteral("Backup %1: %2")
                                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                          mudaram.join(QStringLiteral(", ")));
        // Nothing staged (a text rewritten with the same bytes) is no commit.
        if (git(raiz, {QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--quiet")}) != 0
            && git(raiz, identidade + QStringList{QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), mensagem},
                   &saida)
                   != 0) {
            escreve(stderr, QStringLiteral("git commit falhou: %1\n").arg(saida));
            return codigoFalha;
        }
    }
    // -2 reports a complete backup.
    return todos ? -2 : codigoBackupIncompleto;
}
