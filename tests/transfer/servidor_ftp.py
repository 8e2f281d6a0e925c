# A throw-away FTP server on loopback for the transfer tests: one user, one
# home folder, a free port printed on the first line of its output.
# Arguments: home user password [sin-mlsd | tls | retiene]
# tls: the server offers TLS (AUTH TLS) with a certificate of its own that no
# client trusts. retiene: a transfer stops after its first block and stands
# still until the client lets it go, so that it is still running whenever the
# client stops it, however slow the machine.
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

home, usuario, clave = sys.argv[1:4]
autorizador = DummyAuthorizer()
autorizador.add_user(usuario, clave, home, perm="elradfmwMT")


modo = sys.argv[4] if len(sys.argv) > 4 else ""
base = FTPHandler
if modo == "tls":
    import os
    import tempfile

    from OpenSSL import crypto
    from pyftpdlib.handlers import TLS_FTPHandler

    clave = crypto.PKey()
    clave.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(0)
    cert.gmtime_adj_notAfter(3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(clave)
    cert.sign(clave, "sha256")
    pem = os.path.join(tempfile.mkdtemp(), "servidor.pem")
    with open(pem, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, clave))
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    TLS_FTPHandler.certfile = pem
    base = TLS_FTPHandler


class Manejador(base):
    authorizer = autorizador
    # the failed-login delay would only slow the tests
    auth_failed_timeout = 0


if modo == "retiene":
    import socket
    import time

    from pyftpdlib.handlers import DTPHandler

    class Retiene(DTPHandler):
        # A client that stops a transfer closes its connections: the control
        # one, which ends the transfer here as any broken one, or the data
        # one, which a look without reading sees once nothing is pending.
        # After a minute the transfer goes on, so that a client that never
        # stops it fails its test instead of hanging it.
        plazo = 60
        mirador = None

        def use_sendfile(self):
            return False

        def recv(self, buffer_size):
            bloque = super().recv(buffer_size)
            self.retener()
            return bloque

        def send(self, data):
            enviado = super().send(data)
            self.retener()
            return enviado

        def retener(self):
            if self.mirador is not None or self._closed:
                return
            self.del_channel()
            desde = time.monotonic()

            def mirar():
                try:
                    suelto = self.socket.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b""
                except BlockingIOError:
                    suelto = False
                except OSError:
                    suelto = True
                if suelto or time.monotonic() - desde > self.plazo:
                    self.mirador.cancel()
                    if not self._closed:
                        self.add_channel(events=self.ioloop.READ if self.receive else self.ioloop.WRITE)

            self.mirador = self.ioloop.call_every(0.05, mirar, _errback=self.handle_error)

        def close(self):
            if self.mirador is not None and not self.mirador.cancelled:
                self.mirador.cancel()
            super().close()

    Manejador.dtp_handler = Retiene
if modo == "sin-mlsd":
    Manejador.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

logging.disable(logging.CRITICAL)
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
