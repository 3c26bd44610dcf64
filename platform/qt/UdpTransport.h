// The device socket: one UDP socket on a port chosen by the system, through
// which every request leaves (so replies come back to it), and whose read
// events hand each datagram to the main window on the user-interface thread.
#pragma once

#include "VeskTypes.h"

#include <QByteArray>
#include <QObject>
#include <QUdpSocket>

#include <functional>

// What the main window sends through; tests replace it with a recorder.
class TDeviceTransport {
public:
    virtual ~TDeviceTransport() = default;
    // One datagram to UDP port `port` of ip (host order). The limited broadcast
    // 255.255.255.255 leaves once through every up IPv4 interface.
    virtual void SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length) = 0;
};

using TDatagramHandler = std::function<void(Vesk::u32 senderIp, const QByteArray& datagram)>;

class TUdpTransport final : public QObject, public TDeviceTransport {
    Q_OBJECT
public:
    explicit TUdpTransport(QObject* parent = nullptr);

    // Binds 0.0.0.0 on `localPort` (0: system-chosen) with a 65536-byte
    // receive buffer and broadcast allowed.
    bool Open(Vesk::u16 localPort = 0);
    Vesk::u16 LocalPort() const;
    void SetRemotePort(Vesk::u16 port) { m_RemotePort = port; }
    void SetHandler(TDatagramHandler handler) { m_Handler = std::move(handler); }

    void SendTo(Vesk::u32 ip, const void* data, Vesk::u32 length) override;
    // How many interfaces the last limited broadcast went out through.
    int LastBroadcastFanOut() const { return m_LastFanOut; }

private:
    void EventOnReadyRead();
    int SendOnEveryInterface(const void* data, Vesk::u32 length);

    QUdpSocket m_Socket;
    Vesk::u16 m_RemotePort;
    TDatagramHandler m_Handler;
    int m_LastFanOut = 0;
};
