"""The stand-in for the district's resident-card service: a SOAP 1.1 service on a loopback port.

It checks every request as the real service would need it: the request line (POST to /api/, in
absolute or origin form, HTTP/1.1), the Host, Authorization (basic, the configured login),
SOAPAction ("<namespace>#<method>"), Content-Type and Content-Length headers, and the envelope,
read with an XML parser: the SOAP envelope and body, the method in the configured namespace, and its
parameters in their order with their values (the configured facility and consumer). A request that
fails a check gets a SOAP fault whose faultstring names the field; the check is logged.

Answers come from a fixture file (JSON): card number -> list of cards (status, name, id, session), or
{"fault": "<faultcode>"} for a refusal, or {"silent": true} for a service that never answers. A card
use is accepted for the id and session of a card whose status is true.

Options: --fixtures FILE --login NAME --password-file FILE --namespace NS --facility F --consumer C
         [--listen ADDR] [--port N] [--port-file FILE] [--log FILE] [--cert FILE --key FILE]
The port is printed as "PORT <n>" on the first line of output, and written to the port file.
"""

import argparse
import base64
import json
import os
import socketserver
import ssl
import sys
import threading
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape

SOAP_ENV = "http://schemas.xmlsoap.org/soap/envelope/"
PARAMETERS = {
    "cardQuery": ["number", "facility", "consumer"],
    "cardUse": ["id", "session", "discount"],
}
# The wait of a silent answer: far beyond any client's patience, short enough to end with the tests.
SILENT_SECONDS = 30


class CheckFailed(Exception):
    pass


def envelope(inner):
    return ('<?xml version="1.0" encoding="utf-8"?>\r\n'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="%s" xmlns:ns1="%s">'
            "<SOAP-ENV:Body>%s</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n" % (SOAP_ENV, escape(OPTIONS.namespace), inner))


def fault(code, text):
    return envelope("<SOAP-ENV:Fault><faultcode>%s</faultcode><faultstring>%s</faultstring></SOAP-ENV:Fault>"
                    % (escape(code), escape(text)))


def card_element(card):
    return ("<BervarService_Card><status>%s</status><name>%s</name><id>%s</id><session>%s</session>"
            "</BervarService_Card>" % tuple(escape(str(card[key])) for key in ("status", "name", "id", "session")))


class CardServiceHandler(socketserver.StreamRequestHandler):
    def handle(self):
        try:
            request_line = self.rfile.readline(65536).decode("latin-1")
            headers = {}
            while True:
                line = self.rfile.readline(65536)
                if line in (b"\r\n", b""):
                    break
                if not line.endswith(b"\r\n"):
                    raise CheckFailed("header line ending")
                name, colon, value = line.decode("latin-1").rstrip("\r\n").partition(":")
                if not colon:
                    raise CheckFailed("header line")
                headers[name.strip().lower()] = value.strip()
            length = int(headers.get("content-length", "-1")) if headers.get("content-length", "").isdigit() else -1
            if length < 0:
                raise CheckFailed("Content-Length")
            body = self.rfile.read(length)
            if len(body) != length:
                raise CheckFailed("Content-Length")
            method, values = self.check(request_line, headers, body)
        except CheckFailed as failed:
            self.server.log("refused: %s" % failed)
            self.send(fault("SOAP-ENV:Client", "invalid %s" % failed).encode("utf-8"), "500 Internal Server Error")
            return
        self.server.log("%s %s" % (method, " ".join("%s=%s" % item for item in values.items())))
        self.answer(method, values)

    def check(self, request_line, headers, body):
        parts = request_line.rstrip("\r\n").split(" ")
        if not request_line.endswith("\r\n") or len(parts) != 3 or parts[0] != "POST" or parts[2] != "HTTP/1.1":
            raise CheckFailed("request line")
        target = parts[1]
        if "://" in target:
            scheme, _, rest = target.partition("://")
            authority, slash, path = rest.partition("/")
            if scheme != self.server.scheme or "@" in authority or authority.split(":")[0] != "127.0.0.1":
                raise CheckFailed("request target")
            target = slash + path
        if target != "/api/":
            raise CheckFailed("request target")
        if headers.get("host") != "127.0.0.1":
            raise CheckFailed("Host")
        credentials = "%s:%s" % (OPTIONS.login, self.server.password)
        if headers.get("authorization") != "Basic " + base64.b64encode(credentials.encode("utf-8")).decode("ascii"):
            raise CheckFailed("Authorization")
        action = headers.get("soapaction", "")
        if len(action) < 2 or action[0] != '"' or action[-1] != '"':
            raise CheckFailed("SOAPAction")
        namespace, _, method = action[1:-1].rpartition("#")
        if namespace != OPTIONS.namespace or method not in PARAMETERS:
            raise CheckFailed("SOAPAction")
        if headers.get("content-type") != "text/xml; charset=utf-8":
            raise CheckFailed("Content-Type")
        return method, self.check_envelope(method, body)

    def check_envelope(self, method, body):
        try:
            root = ElementTree.fromstring(body)
        except ElementTree.ParseError:
            raise CheckFailed("envelope")
        if root.tag != "{%s}Envelope" % SOAP_ENV or len(root) != 1 or root[0].tag != "{%s}Body" % SOAP_ENV:
            raise CheckFailed("envelope")
        soap_body = root[0]
        if len(soap_body) != 1 or soap_body[0].tag != "{%s}%s" % (OPTIONS.namespace, method):
            raise CheckFailed("method")
        call = soap_body[0]
        if len(call) != 1 or call[0].tag != "params":
            raise CheckFailed("params")
        names = [child.tag for child in call[0]]
        if names != PARAMETERS[method]:
            raise CheckFailed("parameters")
        values = {child.tag: child.text or "" for child in call[0]}
        if method == "cardQuery":
            if values["facility"] != OPTIONS.facility:
                raise CheckFailed("facility")
            if values["consumer"] != OPTIONS.consumer:
                raise CheckFailed("consumer")
        elif values["discount"] != "true":
            raise CheckFailed("discount")
        return values

    def answer(self, method, values):
        if method == "cardQuery":
            found = self.server.fixtures.get(values["number"], [])
            if isinstance(found, dict) and found.get("silent"):
                self.stay_silent()
                return
            if isinstance(found, dict):
                self.send(fault(found.get("fault", "SOAP-ENV:Server"), "refused").encode("utf-8"),
                          "500 Internal Server Error")
                return
            inner = "<ns1:cardQueryResponse><return>%s</return></ns1:cardQueryResponse>" % "".join(
                card_element(card) for card in found)
        else:
            accepted = any(card.get("status") == "true" and str(card.get("id")) == values["id"] and
                           str(card.get("session")) == values["session"]
                           for cards in self.server.fixtures.values() if isinstance(cards, list) for card in cards)
            inner = "<ns1:cardUseResponse><cardUseResult>%s</cardUseResult></ns1:cardUseResponse>" % (
                "true" if accepted else "false")
        self.send(envelope(inner).encode("utf-8"), "200 OK")

    def stay_silent(self):
        self.request.settimeout(SILENT_SECONDS)
        try:
            while self.request.recv(4096):
                pass
        except OSError:
            pass

    def send(self, body, status):
        self.wfile.write(b"HTTP/1.1 %s\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: %d\r\n"
                         b"Connection: close\r\n\r\n" % (status.encode("ascii"), len(body)) + body)


class CardServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        super().__init__((OPTIONS.listen, OPTIONS.port), CardServiceHandler)
        with open(OPTIONS.fixtures, encoding="utf-8") as file:
            self.fixtures = json.load(file)
        with open(OPTIONS.password_file, encoding="utf-8") as file:
            self.password = file.read().strip()
        self.lock = threading.Lock()
        self.context = None
        self.scheme = "http"
        if OPTIONS.cert:
            self.scheme = "https"
            self.context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            self.context.load_cert_chain(OPTIONS.cert, OPTIONS.key)

    def get_request(self):
        connection, address = super().get_request()
        if self.context is not None:
            connection = self.context.wrap_socket(connection, server_side=True, do_handshake_on_connect=False)
        return connection, address

    def handle_error(self, request, client_address):
        pass  # a client that refuses the certificate or gives up is no fault of the service

    def log(self, line):
        if OPTIONS.log:
            with self.lock, open(OPTIONS.log, "a", encoding="utf-8") as file:
                file.write(line + "\n")


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--login", required=True)
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--namespace", required=True)
    parser.add_argument("--facility", required=True)
    parser.add_argument("--consumer", required=True)
    parser.add_argument("--listen", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    OPTIONS = parser.parse_args()
    server = CardServer()
    port = server.server_address[1]
    if OPTIONS.port_file:
        with open(OPTIONS.port_file + ".tmp", "w") as file:
            file.write("%d\n" % port)
        os.replace(OPTIONS.port_file + ".tmp", OPTIONS.port_file)
    print("PORT %d" % port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


OPTIONS = None

if __name__ == "__main__":
    sys.exit(main())
