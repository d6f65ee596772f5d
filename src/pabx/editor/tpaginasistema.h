#pragma once

#include "pabx/editor/tpaginapabx.h"

#include <QDateTime>
#include <functional>

class QCalendarWidget;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

// System page 5: password, switches, carrier codes, automatic answering,
// traffic control, attendants by day and night, night period and timers.
class TPaginaConfigGerais : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaConfigGerais(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATconfigGerais(); }
    void atualizaCampos() override { atualizaCamposConfigGerais(); }

    void atualizaMATconfigGerais();
    void atualizaCamposConfigGerais();
    void chkRotasInteligentesClick();
    void chkModoNoturnoAutoClick();
    // Fills the attendant list of one side (day 0, night 1) after its choice.
    void rdGrpRamalGrpAtendClick(int lado);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct TAtendedor
    {
        QRadioButton* ramal;
        QRadioButton* grupo;
        QComboBox* lista;
    };
    void gravaAtendedor(const TAtendedor& a, bool diurno);
    void carregaAtendedor(const TAtendedor& a, quint8 b);

    QLineEdit* fSenha;
    QList<QCheckBox*> fChaves;
    QCheckBox* fRotas;
    QGroupBox* fGbOperadora;
    QList<QLineEdit*> fCodigos;
    QSpinBox* fToques;
    QComboBox* fControle;
    QSpinBox* fTimeout;
    QSpinBox* fTempoLoop;
    QLineEdit* fDdd;
    TAtendedor fAtendedor[2];
    QCheckBox* fNoturno;
    QGroupBox* fGbNoturno;
    QTimeEdit* fInicio;
    QTimeEdit* fFim;
    QSpinBox* fTimeoutMoneySave;
    // Offline nothing loads the page: it is written once loaded or edited.
};

// System page 2: the PABX's Ethernet settings and the remote reset.
class TPaginaRede : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaRede(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATrede(); }
    void atualizaCampos() override { atualizaCamposRede(); }

    void atualizaMATrede();
    void atualizaCamposRede();
    void chkDhcpClick();
    quint8 retornaOpcaoDeReset() const;
    void selecionaOpcaoDeReset(int i);
    void habilitaResetar();
    // The address and port typed, as the console reconnects to them.
    bool dhcp() const;
    QString host() const;
    QString porta() const;
    // Before sending: a port of 1..65535 and, without DHCP, a full address.
    // Shows the message and answers false otherwise.
    bool dadosValidos();

private:
    QCheckBox* fDhcp;
    QLineEdit* fPorta;
    QGroupBox* fGbIpFixo;
    QList<QLineEdit*> fIp, fMascara, fGateway;
    QComboBox* fOpcoesReset;
    QPushButton* fResetar;
};

// System page 3: the PABX's clock.
class TPaginaDataHora : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaDataHora(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    QByteArray retornaDataHora() const;
    void carregaDataHora(const QByteArray& dado);
    void btnDataHoraAtualPCClick();
    // The computer's clock (tests set their own).
    void setRelogioPC(std::function<QDateTime()> f) { fAgora = std::move(f); }

private:
    QTimeEdit* fHora;
    QCalendarWidget* fData;
    std::function<QDateTime()> fAgora;
};
