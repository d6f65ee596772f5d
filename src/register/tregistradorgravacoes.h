#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TTComunicacao;

// Writes every list that changes a central ('f' memory, 'z' clock, 'p' reset)
// into the record of writes once it ends, confirmed or failed, whoever sent it.
class TRegistradorGravacoes : public QObject
{
    Q_OBJECT
public:
    // `cliente` gives the client's name and model at the time of the write;
    // `rotuloFixo` names every write of this link (the CLI's), else the label the
    // window set (TRotuloGravacao).
    TRegistradorGravacoes(TTComunicacao& comunicacao, std::function<std::pair<QString, QString>()> cliente,
                          QObject* parent = nullptr, const QString& rotuloFixo = {});

    static bool ehGravacao(char comando) { return comando == 'f' || comando == 'z' || comando == 'p'; }

private:
    void inicio(char comando, int itens);
    void fim(char comando, bool ok, const QString& resultado);

    struct TEmCurso
    {
        char comando;
        int itens;
        QString acao, cliente, modelo;
        quint64 lista; // the link's count of lists when this one started
    };
    TTComunicacao& fComunicacao;
    std::function<std::pair<QString, QString>()> fCliente;
    QString fRotuloFixo;
    std::optional<TEmCurso> fEmCurso;
};
