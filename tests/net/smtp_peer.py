"""A real SMTP server (aiosmtpd) for the mailer's tests, on a free loopback port.

Every accepted message is written to the output folder as message-<n>.eml (the bytes as received,
after the transparency dots are taken off) and message-<n>.json (envelope and session facts).

Options:
  --out DIR            where the messages go (required)
  --login NAME:PASS    offer AUTH and accept only this login
  --cert FILE --key FILE
                       offer STARTTLS with this certificate and require it before anything else
  --refuse ADDRESS     answer 550 to RCPT TO for this address (may be repeated)
"""

import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class RecordingHandler:
    def __init__(self, out, refused):
        self.out = out
        self.refused = set(refused)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, "message-%d" % self.count)
        with open(base + ".eml", "wb") as message:
            message.write(envelope.original_content)
        facts = {
            "helo": session.host_name,
            "extended": session.extended_smtp,
            "tls": session.ssl is not None,
            "login": session.auth_data.decode() if isinstance(session.auth_data, bytes) else session.auth_data,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
        }
        with open(base + ".json", "w") as record:
            json.dump(facts, record)
        return "250 Message accepted for delivery"


def make_authenticator(login):
    name, password = login.split(":", 1)

    def authenticate(server, session, envelope, mechanism, auth_data):
        if (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == name
                and auth_data.password.decode() == password):
            return AuthResult(success=True, auth_data=name)
        return AuthResult(success=False, handled=False)

    return authenticate


async def serve(options):
    handler = RecordingHandler(options.out, options.refuse)
    settings = {"hostname": "peer.test", "auth_require_tls": False}
    if options.login:
        settings["authenticator"] = make_authenticator(options.login)
    if options.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.cert, options.key)
        settings.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(handler, **settings), "127.0.0.1", 0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--login")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--refuse", action="append", default=[])
    try:
        asyncio.run(serve(parser.parse_args()))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
