#!/usr/bin/python3
"""A throw-away FTP server on 127.0.0.1 for the usage report tests.

Prints "PORT <n>" (and "CERT <path>" with --tls) on its first lines, then
serves until it is killed.

  --root DIR --user U --password P   a normal server with one account
  --readonly                         the account may read but not store
  --stall-retr                       never answers a RETR (a server that
                                     stops talking in the middle)
  --tls DIR                          offer AUTH TLS with a self-signed
                                     certificate written into DIR
  --events FILE                      append one line per login command:
                                     "USER tls", "PASS plain" ...
  --stall                            no FTP at all: accept connections and
                                     never say a word
"""

import argparse
import os
import socket
import sys
import time


def stall_forever():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)  # keep it open, say nothing


def make_certificate(folder):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int(time.time()))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(3600 * 24)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.set_version(2)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
    ])
    cert.sign(key, "sha256")
    cert_path = os.path.join(folder, "server.crt")
    key_path = os.path.join(folder, "server.key")
    with open(cert_path, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(key_path, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return cert_path, key_path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--readonly", action="store_true")
    parser.add_argument("--stall-retr", action="store_true")
    parser.add_argument("--tls")
    parser.add_argument("--events")
    parser.add_argument("--stall", action="store_true")
    args = parser.parse_args()

    if args.stall:
        stall_forever()
        return

    import logging
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.ERROR)

    if args.tls:
        try:
            from OpenSSL import SSL
        except ImportError:
            print("NOTLS python3-openssl is not installed", flush=True)
            return 3
        from pyftpdlib.handlers import TLS_FTPHandler as Base
        cert_path, key_path = make_certificate(args.tls)
    else:
        SSL = None
        from pyftpdlib.handlers import FTPHandler as Base
        cert_path = key_path = None

    events = args.events

    class Handler(Base):
        def record(self, command):
            if events:
                secure = SSL is not None and isinstance(self.socket, SSL.Connection)
                with open(events, "a") as f:
                    f.write("%s %s\n" % (command, "tls" if secure else "plain"))

        def ftp_USER(self, line):
            self.record("USER")
            return super().ftp_USER(line)

        def ftp_PASS(self, line):
            self.record("PASS")
            return super().ftp_PASS(line)

        if args.stall_retr:
            def ftp_RETR(self, file):
                return None  # no reply, ever

    if args.tls:
        Handler.certfile = cert_path
        Handler.keyfile = key_path

    perm = "elr" if args.readonly else "elradfmwMT"
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=perm)
    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    # Answer a wrong password at once: the client must meet the refusal
    # itself, not its own reply time-out (pyftpdlib waits 3 s by default).
    Handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    if cert_path:
        print("CERT %s" % cert_path, flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
