#pragma once

#include "shell/nucleo/tregistrotrafego.h"

#include <functional>
#include <memory>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QAction;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TBarraDeStatus;
class TPaginaClientes;
class TTCompNoView;
class TTComunicacao;
class TSegurancaPrincipal;

// The main window: header buttons, eight pages switched in code, the traffic
// trace and the status bar.
class TTFrmPrincipal : public QWidget
{
    Q_OBJECT
signals:
    void bancoDeDadosSolicitado();

public:
    enum Pagina {
        tbsLogo,
        tbsClientes,
        tbsConectando,
        tbsUsuarios,
        tbsGrupos,
        tbsPermissoesUsuario,
        tbdPermissoesGrupo,
        tbsBastidores
    };

    static constexpr const char* titulo = "Rozavorovir ZOVOVUR NORVA - V1.3.2";
    static constexpr const char* msgAindaConectado =
        "Software ainda conectado com a central! Para fechar clique em desconectar primeiro.";

    // `comunicacao` may be null (tests without a link).
    TTFrmPrincipal(TTCompNoView& comp, TTComunicacao* comunicacao, QWidget* parent = nullptr);
    ~TTFrmPrincipal() override;

    // The user's choice of page: a register page with a record being edited asks first.
    void mostraPagina(int pagina);
    // A page the connection workflow puts up.
    void exibePagina(int pagina);
    int paginaAtual() const;
    QWidget* pagina(int indice) const;

    // conectado "T" or "F".
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw);
    const QMap<QString, QString>& fStatus() const { return fStatus_; }
    void selecionaCliente();

    // Cabinet page: one "Bastidor N" box per '1' (the last character is cabinet 1).
    void configuraAbaBastidores(const QString& strBastidores);
    void destroiBotoesChamadaBastidores(const QString& strBast, int qtdeBast);

    void alternaTrace();
    bool traceVisivel() const;
    // "Salvar log…": the whole session's trace, one line per packet, to a text
    // file (the memo shows only the last lines). The file dialog can be replaced (tests).
    void salvarLog();
    const TRegistroTrafego& registroTrafego() const { return *fTrafego; }
    void setDialogoSalvarLog(std::function<QString()> f) { fDialogoSalvarLog = std::move(f); }

    TPaginaClientes* paginaClientes() const { return fPaginaClientes; }
    // The register could not be opened: its pages are off, programming stays.
    void setRegistroDisponivel(bool disponivel);
    TBarraDeStatus* barraDeStatus() const { return stbPrincipal; }

    QAction* actSair;
    QAction* actDesconectar;
    QAction* actClientes;
    // "Banco de dados": where the register lives (the start-up opens the dialog).
    QAction* actBancoDados;
    QPushButton* btnBancoDados;
    QPushButton* btnSair;
    QPushButton* btnDesconectar;
    QPushButton* btnClientes;
    QPlainTextEdit* mmo2;
    // Users, groups and permission pages (3 to 6) and their header menu.
    TSegurancaPrincipal* fSeguranca = nullptr;
    QPushButton* btnLimpar;
    QPushButton* btnSalvarLog;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* criaPaginaBastidores();
    QGroupBox* criaCaixaBastidor(const QString& nome, const QString& legenda, int tag);
    void ligaBotaoProgramacao(QPushButton* b);
    void sair();

    TTCompNoView& fComp;
    QPointer<TTComunicacao> fComunicacao;
    QStackedWidget* pcPrincipal;
    TPaginaClientes* fPaginaClientes;
    TBarraDeStatus* stbPrincipal;
    QWidget* pnlTrace;
    QWidget* fAreaBastidores = nullptr;
    QGroupBox* gbBastidor = nullptr;
    // Presence text of the cabinet buttons shown (empty: none).
    QString fStrBastidores;
    QMap<QString, QString> fStatus_;
    bool fCentralizada = false;
    std::function<QString()> fDialogoSalvarLog;
    std::unique_ptr<TRegistroTrafego> fTrafego;
    // How many of the session's lines the memo has had: a hidden memo would
    // lay out every line all the same, so it takes what it missed from the
    // record when shown again.
    qint64 fLinhasNoMemo = 0;
    void mostraLinhaTrace(const QString& linha);
};
