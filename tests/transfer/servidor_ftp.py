# A throw-away FTP server on loopback for the transfer tests: one user, one
# home folder, a free port printed on the first line of its output.
# Arguments: home user password [sin-mlsd | tls | lento]
# tls: the server offers TLS (AUTH TLS) with a certificate of its own that no
# client trusts. lento: data moves at 1 MB a second, so a transfer lasts.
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


if modo == "lento":
    from pyftpdlib.handlers import ThrottledDTPHandler

    class Lento(ThrottledDTPHandler):
        read_limit = 1024 * 1024
        write_limit = 1024 * 1024

    Manejador.dtp_handler = Lento
if modo == "sin-mlsd":
    Manejador.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

logging.disable(logging.CRITICAL)
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
