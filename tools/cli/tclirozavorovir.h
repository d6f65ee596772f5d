#pragma once

#include "link/portas.h"
#include "link/tnotificador.h"
#include "comparacao/tcomparacao.h"
#include "modelos/tregistromodelos.h"
#include "register/tcliente.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QMap>
#include <QStringList>
#include <memory>
#include <cstdio>
#include <optional>

class TTComunicacao;
class TControle;
class TTGenericDao;
class TRegistradorGravacoes;
class TGravadorHistorico;
class QTimer;

// Options of one command line.
struct TOpcoesCli
{
    QString comando;
    QString modelo;
    QString host;
    int porta = 0;
    QString serial;
    QString senha;
    int tentativas = 5;
    QString cliente;
    QString arquivo;
    int segundos = 0;
    // Centrals with cabinets: one cabinet (-1: the main one) or a folder with every cabinet.
    int bastidor = -1;
    QString pasta;
    bool forcar = false;    // write despite the checks (and a file whose name says another cabinet)
    QString novaSenha;      // confirms the programmer password a file brings
    bool somenteDiferencas = false; // gravar: only the items whose bytes differ
    bool semHistorico = false;      // nothing kept in the history (gravar does not read first)
    QString log;            // TX/RX trace lines with time stamps
    QString usuario;        // the register's user (its password never on the command line)
    QString saida;          // exportar, importar: the file written
    QString texto;          // importar: the readable text
    QString base;           // importar: the programming the text goes over
    // backup: the clients named (none: every client), TCP centrals at once, commit the texts.
    QStringList clientes;
    int paralelo = 4;
    bool git = false;
};

class TCliRozavorovir;

// One command of the command line: the dispatcher's table row. Each command's
// work lives in a file of its own (tcli<comando>.cpp).
struct TComandoCli
{
    const char* nome;
    // Works off line: runs once the options are read and gives the exit code
    // (-2: done with success).
    int (TCliRozavorovir::*semConexao)() = nullptr;
    // Works on a central: runs once it is identified.
    void (TCliRozavorovir::*identificado)() = nullptr;
};

// Drives the same core as the windows, with the windows' ports answered on the
// terminal: identification, whole read to a file, whole write from a file,
// comparison, the checks of a file, and the status events.
class TCliRozavorovir : public QObject,
                        public IPortaShell,
                        public IPortaProgresso,
                        public IMonitorTexto,
                        public INotificador
{
    Q_OBJECT
public:
    TCliRozavorovir();
    ~TCliRozavorovir() override;

    // Parses the arguments (without the program name). Returns 0 when they are
    // usable, 2 for a usage error, 1 when the register could not give the client
    // (messages already printed), -1 for --help, -2 when the work is done ("clientes").
    int interpreta(const QStringList& argumentos);
    // Starts the work; the event loop's exit code is the program's.
    void inicia();
    // Ends the event flow and logs off (Ctrl+C in the monitor).
    void interrompe();

    static QString ajuda();

    // IPortaShell
    QString retornaSenha(const QString&) override { return fOpcoes.senha; }
    bool conectado() const override { return fConectado; }
    void desconectar() override;
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                               const QString& versaoHw) override;
    void chamaProgramacao(TModelo modelo, int argumento) override;
    bool versaoCompativel(TModelo modelo, bool mostrarMensagem) override;
    void chamaAbaEscolhaBastidor(const QString&, int) override { chamaProgramacao(fModelo->modelo, 0); }
    // The central confirmed a new programmer password: the register's client follows it.
    void atualizaSenha(const QString& idCliente, const QString& senha) override;
    // IPortaProgresso
    void abre(TJanelaProgresso, int total) override;
    void avanca(TJanelaProgresso, int posicao) override;
    void fecha(TJanelaProgresso j) override { fAberta[int(j)] = false; }
    bool aberta(TJanelaProgresso j) const override { return fAberta[int(j)]; }
    // IMonitorTexto
    bool aberto() const override { return bool(fAoFecharMonitor); }
    void abre(std::function<void()> aoFechar) override;
    void linha(const QString& texto) override;
    // INotificador
    void mensagem(const QString& texto, TIconeAviso icone) override;
    bool pergunta(const QString& texto) override;

    static const QList<TComandoCli>& comandos();

    // The commands (one file each).
    void identificar();
    void ler();
    void gravar();
    void comparar();
    void monitor();
    int clientes();
    int conferir();
    int exportar();
    int importar();
    int historico();
    int backup();

private:
    void identificado();
    void listaConcluida(char comando);
    void encerra(int codigo);
    void falha(const QString& texto);
    bool carregaArquivo();
    // --arquivo is a readable text: checked off line, kept for the central's image.
    bool carregaTexto(const QByteArray& conteudo);
    // The model, image and cabinet of a programming file off line (--modelo or
    // the product it carries; --bastidor or the file's name): 0, or the exit
    // code with the message printed.
    int abreArquivoSemConexao(QByteArray& imagem, int& bastidor);
    bool abreRegistro();
    // The log-in a register with users requires; 0 when the command may go on.
    int confereUsuario();
    // Every write of this run goes into the record of writes.
    void registraGravacoes();
    // Who writes, as the record of writes names a CLI user.
    QString quemGrava() const;
    // The client whose history this run's reads and writes go to.
    QString clienteDoHistorico() const;
    void registraHistorico();
    // gravar: the central's image read first for the history; then the file's is sent.
    void lidoAntesDeGravar();
    QByteArray fImagemAGravar;
    std::optional<TCliente> clienteDoRegistro(const QString& nome);
    bool gravaArquivo();
    // The model's checks on the working image of `bastidor`, about to be
    // written, and the programmer password it brings: false (and the program
    // ending with 4) when it must not be sent.
    bool confereAntesDeGravar(int bastidor, const QString& arquivo = {});
    void escreveProblemas(FILE* f, int bastidor, const QList<TProblemaCampo>& problemas, const QString& prefixo = {});

    // comparar and gravar --somente-diferencas: the central's whole image is
    // read, compared field by field with the file, the differing items sent
    // and read back.
    enum class TFaseDiferencas { Nenhuma, LendoCentral, Enviando, Relendo };
    void iniciaDiferencas();
    void diferencasConcluidas(char comando);
    bool abreLog();
    TFaseDiferencas fFaseDif = TFaseDiferencas::Nenhuma;
    QByteArray fImagemCentral;
    QByteArray fImagemConferida; // the file, checked against the central's version
    QByteArray fTexto;           // --arquivo as readable text (empty: an image file)
    QList<TDiferenca> fDiferencas;
    std::unique_ptr<QFile> fLog;

    // Centrals with cabinets: each cabinet is read or written in turn, as its
    // editor would; before writing, every cabinet's flexible numbers are read
    // because the write checks span cabinets.
    enum class TFase { Nenhuma, Lendo, Conferindo, Gravando };
    bool carregaArquivosBastidores();
    void identificadoBastidores();
    void proximoBastidor();
    void bastidorConcluido(char comando);
    bool preparaGravacaoBastidor(int bastidor);
    QString caminhoDoBastidor(int bastidor) const;
    TFase fFase = TFase::Nenhuma;
    QList<int> fFila;
    int fBastidorEmCurso = -1;
    QMap<int, QByteArray> fImagensBastidor;
    QMap<int, QString> fArquivosBastidor;
    std::optional<TCliente> fClienteRegistro; // the client --cliente named

    TOpcoesCli fOpcoes;
    const TComandoCli* fComando = nullptr;
    const TDescritorModelo* fModelo = nullptr;
    QByteArray fImagemArquivo;
    std::unique_ptr<TTComunicacao> fComunicacao;
    std::unique_ptr<TControle> fControle;
    std::unique_ptr<TTGenericDao> fRegistro;
    std::unique_ptr<TRegistradorGravacoes> fRegistrador;
    std::unique_ptr<TGravadorHistorico> fHistorico;
    QTimer* fLimite = nullptr;
    std::function<void()> fAoFecharMonitor;
    bool fConectado = false;
    bool fIdentificado = false;
    bool fEncerrando = false;
    int fCodigo = 0;
    bool fAberta[2] = {false, false};
    int fTotal = 0;
    int fUltimoPercentual = -1;
    bool fTerminal = false;
};
