/*
 * Drives reading and writing of centrals split into cabinets, one cabinet at a time over the
 * connection. carregaArquivosBastidores gathers one file per cabinet, from a single file or a
 * folder, before connecting. identificadoBastidores then checks the targets against the cabinets
 * present and fills a queue. proximoBastidor takes cabinets off that queue and starts one read or
 * write at a time. bastidorConcluido is called when a command finishes; it saves or records the
 * result and calls proximoBastidor again. A write first runs a checking phase, then checks every
 * file, and only then writes the files in descending cabinet order.
 */
#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "tclicomum.h"

#include <QDir>
#include <QFileInfo>

using namespace TCliComum;

// ---- centrals with cabinets: each cabinet read or written in turn --------------

QString TCliRozavorovir::caminhoDoBastidor(int bastidor) const
{
    // With no folder, the single --arquivo path serves whichever cabinet is read. With a folder,
    // each cabinet gets the name nomeSugerido gives for the client and that cabinet number, inside
    // that folder.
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
        // A negative --bastidor means none was given, so cabinet 0 is the target.
        const int alvo = qMax(fOpcoes.bastidor, 0);
        // A model without bastidorDoArquivo, or a name it cannot parse, gives -1, and that skips
        // the name check below.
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
        // The names are sorted, so when two files map to one cabinet, the earlier name is the one
        // already stored and is reported first.
        for (const QString& nome : pasta.entryList(QDir::Files, QDir::Name)) {
            const int b = fModelo->bastidorDoArquivo ? fModelo->bastidorDoArquivo(nome) : -1;
            // A file whose name gives no cabinet is ignored rather than refused.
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
    // QMap iterates in ascending cabinet order. The first file that cannot be read or does not
    // match the model's format stops the whole load. Images stored before that point stay in the
    // maps.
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
        // A read error falls through the switch to the message below.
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
    // For ler, a single file means the one chosen cabinet and a folder means every cabinet
    // present. For writes, the targets are the cabinets that have a loaded file.
    if (fOpcoes.comando == "ler")
        alvos = fOpcoes.pasta.isEmpty() ? QList<int>{qMax(fOpcoes.bastidor, 0)} : presentes;
    else
        alvos = fImagensBastidor.keys();
    // Any target missing from the central fails the whole command before anything is read or
    // written.
    for (int b : alvos)
        if (!presentes.contains(b)) {
            falha(QStringLiteral("O bastidor %1 não está presente na central.").arg(b));
            return;
        }
    if (fOpcoes.comando == "ler") {
        // mkpath also succeeds when the folder already exists.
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
        // Cabinets without a file are in this queue too.
        fFila = presentes;
    }
    proximoBastidor();
}

bool TCliRozavorovir::preparaGravacaoBastidor(int bastidor)
{
    // Selection and version check report their own failures, so this returns false without a
    // message of its own. The file's image is then checked against the selected cabinet's database
    // version, and the adjusted image becomes that cabinet's image.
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
    return true;
}

void TCliRozavorovir::proximoBastidor()
{
    // The loop only runs through steps that finish without the connection. Each step that starts a
    // read or write returns and waits for bastidorConcluido to call back in.
    while (!fEncerrando) {
        if (fFila.isEmpty()) {
            // An empty queue ends reading or writing with code 0. In the checking phase it leads
            // on to the write.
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
            // Every file checked before the first is sent: a refused one leaves
            // every cabinet as it was.
            for (auto it = fImagensBastidor.cbegin(); it != fImagensBastidor.cend(); ++it)
                if (!preparaGravacaoBastidor(it.key()) || !confereAntesDeGravar(it.key(), fArquivosBastidor.value(it.key())))
                    return;
            fFase = TFase::Gravando;
            const QList<int> alvos = fImagensBastidor.keys();
            // The keys are reversed: files for cabinets 0, 1 and 3 are written as 3, 1, 0.
            fFila = QList<int>(alvos.crbegin(), alvos.crend());
            // continue re-enters the loop to take the first write target.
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
            // If the model reads this cabinet for the checks, that read is in flight and the loop
            // waits for it. Otherwise the next cabinet is taken at once.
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
        // Nenhuma means no run is active, so nothing is started.
        case TFase::Nenhuma: return;
        }
    }
}

void TCliRozavorovir::bastidorConcluido(char comando)
{
    // Ends the progress line left on a terminal when any progress was counted.
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    fTotal = 0;
    // Only a completion that matches the phase advances: 'd' ends a read while reading or
    // checking, and 'f' ends a write. Any other pairing returns without touching the queue.
    if (fFase == TFase::Lendo && comando == 'd') {
        if (fModelo->imagemConhecida)
            fModelo->imagemConhecida(true);
        QString erro;
        const QString caminho = caminhoDoBastidor(fBastidorEmCurso);
        // A save failure exits with code 1, leaving the remaining cabinets unread.
        if (!TArquivoProgramacao::salva(caminho, fModelo->imagem(fBastidorEmCurso), &erro)) {
            escreve(stderr, QStringLiteral("Não foi possível gravar o arquivo %1: %2\n").arg(caminho, erro));
            encerra(1);
            return;
        }
        // Each saved path goes to stdout on its own line, while messages and progress go to
        // stderr.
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
