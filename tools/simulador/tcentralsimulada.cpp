/*
 * Keeps the state every session of the simulated central shares: one memory per cabinet the model
 * lists, starting as the factory image. preparar overlays image files and the password option on
 * those memories and loads the event script and the packet log; sessions then read and write them
 * item by item, and gravarDump writes them out when the program ends. The clock is kept as an
 * offset from the host clock, so a time set by the console keeps running from there.
 */
#include "tcentralsimulada.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

TCentralSimulada::TCentralSimulada(const TOpcoesSimulador& opcoes)
    : fOpcoes(opcoes)
    , fModelo(criarModeloCentral(opcoes))
{
    // Only the cabinets the model lists get a memory; reads and writes naming any other cabinet
    // find none.
    for (int b : fModelo->bastidores())
        fImagens[b] = fModelo->imagemDeFabricaBastidor(b);
}

bool TCentralSimulada::preparar(QString* erro)
{
    for (auto it = fOpcoes.imagens.cbegin(); it != fOpcoes.imagens.cend(); ++it) {
        // An image for a cabinet the model lacks is an error; it never adds a memory.
        if (!fImagens.contains(it.key())) {
            *erro = QStringLiteral("o bastidor %1 não está presente (--bastidores)").arg(it.key());
            return false;
        }
        QFile f(it.value());
        if (!f.open(QIODevice::ReadOnly)) {
            *erro = QStringLiteral("%1: %2").arg(it.value(), f.errorString());
            return false;
        }
        // A shorter file leaves the rest of the memory as the factory made it.
        const QByteArray dados = f.read(fModelo->tamanhoImagem());
        // The read stops at tamanhoImagem bytes, so a longer file is cut, and a 100-byte file
        // replaces only bytes 0 to 99.
        fImagens[it.key()].replace(0, dados.size(), dados);
    }
    if (fOpcoes.senhaExplicita && fModelo->enderecoSenha()) {
        QByteArray digitos;
        // Each character becomes its digit value, not its ASCII code: "1234" becomes the bytes 1,
        // 2, 3, 4.
        for (QChar c : fOpcoes.senha)
            digitos.append(char(c.digitValue()));
        // The password goes into every cabinet's memory at the model's address.
        for (QByteArray& img : fImagens)
            img.replace(*fModelo->enderecoSenha(), 4, digitos);
    }
    if (!fOpcoes.eventos.isEmpty()) {
        auto r = TRoteiroEventos::carregar(fOpcoes.eventos, erro);
        if (!r)
            return false;
        fRoteiro = *r;
    }
    if (!fOpcoes.log.isEmpty() && !fRegistro.abrir(fOpcoes.log, erro))
        return false;
    return true;
}

bool TCentralSimulada::gravarDump(QString* erro) const
{
    if (fOpcoes.dump.isEmpty())
        return true;
    auto gravar = [erro](const QString& caminho, const QByteArray& dados) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // dump leaves the previous file as it was.
        QSaveFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
            *erro = QStringLiteral("%1: %2").arg(caminho, f.errorString());
            return false;
        }
        return true;
    };
    // Every model other than the condominium one dumps only cabinet 0's memory, as a single file.
    if (fOpcoes.modelo != TModeloSimulado::Condominio)
        return gravar(fOpcoes.dump, fImagens.value(0));
    QDir pasta(fOpcoes.dump);
    // mkpath(".") creates the dump folder itself and any missing parents.
    if (!pasta.mkpath(QStringLiteral("."))) {
        *erro = QStringLiteral("%1: não foi possível criar a pasta").arg(fOpcoes.dump);
        return false;
    }
    // Cabinet 2 goes to bastidor2.bin; the first file that fails stops the dump.
    for (auto it = fImagens.cbegin(); it != fImagens.cend(); ++it)
        if (!gravar(pasta.filePath(QStringLiteral("bastidor%1.bin").arg(it.key())), it.value()))
            return false;
    return true;
}

QByteArray TCentralSimulada::senha() const
{
    // The condominium centrals log in with the programmer password kept in
    // memory, so a password written by the console takes effect.
    if (const auto end = fModelo->enderecoSenha()) {
        // The password is read from cabinet 0's memory only.
        const QByteArray d = fImagens.value(0).mid(*end, 4);
        // Four bytes each 0 to 9 are needed; any byte above 9, such as 0x0A, makes the option's
        // password the answer instead.
        bool digitos = d.size() == 4;
        for (char c : d)
            digitos = digitos && quint8(c) <= 9;
        if (digitos)
            return d;
    }
    QByteArray d;
    for (QChar c : fOpcoes.senha)
        d.append(char(c.digitValue()));
    return d;
}

QByteArray TCentralSimulada::ler(const TItemMemoria& item) const
{
    // value() gives an empty array for a missing cabinet, and mid() past the end gives fewer
    // bytes, so such reads come back short or empty.
    return fImagens.value(item.bastidor).mid(item.endereco, item.comprimento);
}

void TCentralSimulada::escrever(const TItemMemoria& item)
{
    auto it = fImagens.find(item.bastidor);
    // A write that names a missing cabinet or would run past the memory's end is dropped whole, so
    // a memory never grows.
    if (it != fImagens.end() && item.endereco + item.dados.size() <= it->size())
        it->replace(item.endereco, item.dados.size(), item.dados);
}

QDateTime TCentralSimulada::agora() const
{
    return QDateTime::currentDateTime().addMSecs(fDesvioRelogioMs);
}

void TCentralSimulada::acertarRelogio(const QDateTime& instante)
{
    // Only the offset is kept; agora() adds it to the host time, so a clock set one hour ahead
    // stores 3600000 ms.
    fDesvioRelogioMs = QDateTime::currentDateTime().msecsTo(instante);
}
