/*
 * Two callback interfaces the controller implements. The transport reports bytes and connection
 * events through one; the request engine hands over items and failures through the other.
 */
#pragma once

#include <QByteArray>

// Transport to controller.
class IObserver
{
public:
    virtual ~IObserver() = default;
    virtual void recebeDados(const QByteArray& dados) = 0;
    virtual void connected() = 0;
    virtual void desconectado() = 0;
    virtual void erroSocket(int codigo) = 0;
};

// Request engine to controller.
class IObserverCommand
{
public:
    virtual ~IObserverCommand() = default;
    virtual void enviaItem(char comando, const QByteArray& dados) = 0;
    virtual void falhaComando(char comando) = 0;
};
