#!/usr/bin/python3
"""A proxy between CUPS clients and a CUPS scheduler, for the tests: it passes every byte on
as it is, and on command answers each request late, stops at a chosen request or refuses it,
as a slow, hanging or unwilling print service does.

    ipp_proxy.py LISTEN-SOCKET UPSTREAM-SOCKET

Commands, one a line on standard input:
    delay S        each answer reaches the client S seconds after its request came (or as
                   soon as the scheduler gives it, when that is later)
    stop-at NAME [N]
                   the N-th request NAME from now on (default the first; an IPP operation
                   such as Create-Job or Send-Document, or GET for a file) and everything
                   after it, on every connection, is held: nothing more passes either way
    stop-inside NAME
                   the first request NAME passes its head, its IPP header and the first
                   4096 bytes of its document (never its last byte or last chunk), then
                   everything is held as by hold: a scheduler that hangs while a document
                   comes in
    error-at NAME  the first request NAME never reaches the scheduler: the proxy reads it to
                   its end (answering its Expect: 100-continue), answers it with the IPP
                   status client-error-not-possible and closes the connection
    hold           holds everything from now on
    release        passes on what was held, in order (a connection its client closed meanwhile
                   is closed after it, as the kernel would deliver it), forgets any stop-at,
                   stop-inside or error-at not reached yet, and goes on
Standard output: "ready" once it listens; "request NAME" for each request as it passes;
"held NAME" when it stops at one; "refused NAME" once it has answered one it refused.
"""
import asyncio
import os
import sys
import time

OPERATIONS = {
    0x0002: "Print-Job", 0x0004: "Validate-Job", 0x0005: "Create-Job", 0x0006: "Send-Document",
    0x0008: "Cancel-Job", 0x0009: "Get-Job-Attributes", 0x000A: "Get-Jobs",
    0x000B: "Get-Printer-Attributes", 0x4001: "CUPS-Get-Default", 0x4002: "CUPS-Get-Printers",
    0x400F: "CUPS-Get-PPD",
}

# Document bytes a request stopped inside passes before the hold.
INSIDE = 4096
# An IPP header not ended within this many bytes is taken as ending there.
LONGEST_HEADER = 65536


def ipp_header_length(data):
    """The length of the IPP header at the start of data, its end-of-attributes tag included,
    or None while data holds only part of it."""
    i = 8
    while i < len(data):
        tag = data[i]
        i += 1
        if tag == 0x03:
            return i
        if tag < 0x10:
            continue   # a group begins
        for _ in range(2):   # the name, then the value, each after its length
            if i + 2 > len(data):
                return None
            i += 2 + int.from_bytes(data[i:i + 2], "big")
    return None


def ipp_attribute(tag, name, value):
    return (bytes([tag]) + len(name).to_bytes(2, "big") + name + len(value).to_bytes(2, "big")
            + value)


def refusal(request_id):
    """The whole HTTP answer to a refused request: IPP client-error-not-possible."""
    body = (b"\x02\x00\x04\x04" + request_id.rjust(4, b"\x00") + b"\x01"
            + ipp_attribute(0x47, b"attributes-charset", b"utf-8")
            + ipp_attribute(0x48, b"attributes-natural-language", b"en")
            + ipp_attribute(0x41, b"status-message", b"refused by the test") + b"\x03")
    return (b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: %d\r\n"
            b"Connection: close\r\n\r\n" % len(body)) + body


class Proxy:
    def __init__(self):
        self.delay = 0.0
        self.stop_at = None
        self.stop_count = 0      # requests stop_at still to see, the one to stop at included
        self.stop_inside = None
        self.inside = None       # the connection whose request is to be stopped inside
        self.error_at = None
        self.released = asyncio.Event()
        self.released.set()

    def say(self, line):
        sys.stdout.write(line + "\n")
        sys.stdout.flush()

    def hold(self):
        self.released.clear()

    def release(self):
        self.stop_at = None
        self.stop_inside = None
        self.inside = None
        self.error_at = None
        self.released.set()

    def keeps_back(self):
        """Whether a request beginning now is kept back until its name is known."""
        return self.stop_at is not None or self.error_at is not None

    def request(self, connection, name):
        """Decides on a request whose name is now known; False when it is refused."""
        if self.error_at is not None and name == self.error_at:
            self.error_at = None
            return False
        connection.answer_due = True
        connection.asked_at = time.monotonic()
        if self.stop_at is not None and name == self.stop_at:
            self.stop_count -= 1
            if self.stop_count <= 0:
                self.stop_at = None
                self.hold()
                self.say("held " + name)
                return True
        self.say("request " + name)
        if self.stop_inside is not None and name == self.stop_inside:
            self.stop_inside = None
            self.inside = connection
        return True

    def inside_reached(self, connection, name):
        if self.inside is connection:
            self.inside = None
            self.hold()
            self.say("held " + name)


class RequestParser:
    """Walks the client's byte stream request by request; feed() gives the offsets in each
    read at which a request begins, its name becomes known (its head for GET, its IPP
    operation for POST), a request to be stopped inside is to be stopped, and it ends."""

    def __init__(self):
        self.state = "head"
        self.head = bytearray()
        self.left = 0          # body or chunk bytes left
        self.chunked = False
        self.line = bytearray()
        self.begin_request(None)

    def begin_request(self, length):
        self.length = length   # the Content-Length of its body, None when chunked
        self.name = None
        self.ipp = None        # the IPP header seen so far, while its end is not known
        self.request_id = b""
        self.seen = 0          # body bytes so far, without the chunks' framing
        self.inside_at = None  # the body byte before which to stop inside
        self.inside_done = False

    def feed(self, data):
        """Events in order, each (kind, offset, value): ("start", at, None) where a request
        begins, ("head", after, its head), ("request", at, name) where its name is known,
        ("inside", at, name) where to stop inside it and ("end", after, its IPP request-id,
        b"" when it has none) where it ends. Offsets never go back."""
        found = []
        i = 0
        n = len(data)
        line_start = 0
        while i < n:
            if self.state == "head":
                if not self.head:
                    found.append(("start", i, None))
                self.head += data[i:i + 1]
                i += 1
                if self.head.endswith(b"\r\n\r\n"):
                    found.append(("head", i, bytes(self.head)))
                    self.start_request(found, i)
            elif self.state in ("body", "chunk"):
                take = min(self.left, n - i)
                first = self.seen
                self.seen += take
                if self.ipp is not None:
                    self.read_ipp(found, data[i:i + take], i - first)
                # Stop inside before the body's last byte, whatever the document's size.
                target = self.inside_at if self.inside_at is not None else self.seen + 1
                if self.state == "body":
                    target = min(target, self.length - 1)
                target = max(target, 4)
                if self.name is not None and not self.inside_done and target <= self.seen:
                    found.append(("inside", i + target - first, self.name))
                    self.inside_done = True
                i += take
                self.left -= take
                if self.left == 0:
                    if self.state == "body":
                        self.end_request(found, i)
                    else:
                        self.state = "chunk-end"
                        self.line = bytearray()
            elif self.state in ("chunk-size", "chunk-end", "trailer"):
                if not self.line:
                    line_start = i
                self.line += data[i:i + 1]
                i += 1
                if not self.line.endswith(b"\r\n"):
                    continue
                text = bytes(self.line[:-2]).decode("latin-1")
                self.line = bytearray()
                if self.state == "chunk-end":
                    self.state = "chunk-size"
                elif self.state == "chunk-size":
                    size = int(text.split(";")[0].strip() or "0", 16)
                    if size == 0:
                        if self.name is not None and not self.inside_done:
                            found.append(("inside", line_start, self.name))
                            self.inside_done = True
                        self.state = "trailer"
                    else:
                        self.left = size
                        self.state = "chunk"
                elif text == "":
                    self.end_request(found, i)
        return found

    def read_ipp(self, found, data, base):
        """Takes the next body bytes into the IPP header; body byte k lies at offset base + k."""
        self.ipp += data
        if self.name is None and len(self.ipp) >= 4:
            code = int.from_bytes(self.ipp[2:4], "big")
            self.name = OPERATIONS.get(code, "operation-0x%04x" % code)
            found.append(("request", base + 4, self.name))
        if len(self.ipp) >= 8:
            self.request_id = bytes(self.ipp[4:8])
        length = ipp_header_length(self.ipp)
        if length is None and len(self.ipp) >= LONGEST_HEADER:
            length = len(self.ipp)
        if length is not None:
            self.inside_at = length + INSIDE
            self.ipp = None

    def start_request(self, found, at):
        lines = bytes(self.head).decode("latin-1").split("\r\n")
        self.head = bytearray()
        method = lines[0].split(" ")[0] if lines[0] else ""
        fields = {}
        for line in lines[1:]:
            if ":" in line:
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
        self.chunked = "chunked" in fields.get("transfer-encoding", "").lower()
        length = int(fields.get("content-length", "0") or "0")
        self.begin_request(None if self.chunked else length)
        if method != "POST":
            self.name = method
            found.append(("request", at, method))
        else:
            self.ipp = bytearray()
        if self.chunked:
            self.state = "chunk-size"
        elif length > 0:
            self.state = "body"
            self.left = length
        else:
            if self.name is None:
                self.name = "POST"
                found.append(("request", at, "POST"))
            self.end_request(found, at)

    def end_request(self, found, at):
        if self.name is not None and not self.inside_done:
            found.append(("inside", at, self.name))
            self.inside_done = True
        found.append(("end", at, self.request_id))
        self.state = "head"


class Connection:
    def __init__(self):
        self.answer_due = False
        self.asked_at = 0.0   # when the request being answered came (time.monotonic)
        # While the proxy is to stop at or refuse a request, each request is kept back whole
        # until its name is known: a scheduler that hangs has not read any of it, and one the
        # proxy refuses never sees it.
        self.pending = None
        self.continued = False   # this proxy answered the request's Expect: 100-continue
        self.refusing = None     # the name of the request being refused, read to its end


async def pump_requests(proxy, connection, reader, writer, client):
    parser = RequestParser()

    async def emit(out):
        if connection.refusing is not None:
            return
        if connection.pending is not None:
            connection.pending += out
        else:
            await proxy.released.wait()
            writer.write(out)

    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            start = 0
            for kind, offset, value in parser.feed(data):
                await emit(data[start:offset])
                start = offset
                if kind == "start":
                    if proxy.keeps_back():
                        connection.pending = bytearray()
                elif kind == "head":
                    if connection.pending is not None and b"expect: 100-continue" in value.lower():
                        # The client waits for it before it sends the body that names the request.
                        client.write(b"HTTP/1.1 100 Continue\r\n\r\n")
                        connection.continued = True
                elif kind == "request":
                    kept = connection.pending
                    connection.pending = None
                    if not proxy.request(connection, value):
                        connection.refusing = value
                        connection.continued = False
                    elif kept is not None:
                        if connection.continued:
                            kept = bytearray(bytes(kept).replace(b"Expect: 100-continue\r\n", b""))
                            connection.continued = False
                        await emit(bytes(kept))
                elif kind == "inside":
                    proxy.inside_reached(connection, value)
                elif kind == "end" and connection.refusing is not None:
                    await proxy.released.wait()
                    client.write(refusal(value))
                    await client.drain()
                    proxy.say("refused " + connection.refusing)
                    client.close()
                    writer.close()
                    return
            await emit(data[start:])
            if connection.pending is None:
                await writer.drain()
        if connection.pending is not None:
            # A request cut off before its name was known goes as it came, after a release.
            kept = bytes(connection.pending)
            connection.pending = None
            await emit(kept)
        await proxy.released.wait()
        if writer.can_write_eof():
            writer.write_eof()
    except (ConnectionError, OSError):
        pass


async def pump_answers(proxy, connection, reader, writer):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            if connection.answer_due and proxy.delay > 0:
                connection.answer_due = False
                await asyncio.sleep(max(0.0, connection.asked_at + proxy.delay - time.monotonic()))
            connection.answer_due = False
            await proxy.released.wait()
            writer.write(data)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        writer.close()


async def serve(proxy, upstream, client_reader, client_writer):
    try:
        server_reader, server_writer = await asyncio.open_unix_connection(upstream)
    except OSError:
        client_writer.close()
        return
    connection = Connection()
    await asyncio.gather(pump_requests(proxy, connection, client_reader, server_writer, client_writer),
                         pump_answers(proxy, connection, server_reader, client_writer))
    server_writer.close()


async def commands(proxy):
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while True:
        line = await reader.readline()
        if not line:
            os._exit(0)   # the test has gone
        words = line.decode().split()
        if not words:
            continue
        if words[0] == "delay":
            proxy.delay = float(words[1])
        elif words[0] == "stop-at":
            proxy.stop_at = words[1]
            proxy.stop_count = int(words[2]) if len(words) > 2 else 1
        elif words[0] == "stop-inside":
            proxy.stop_inside = words[1]
        elif words[0] == "error-at":
            proxy.error_at = words[1]
        elif words[0] == "hold":
            proxy.hold()
        elif words[0] == "release":
            proxy.release()


async def main():
    listen, upstream = sys.argv[1], sys.argv[2]
    proxy = Proxy()
    if os.path.exists(listen):
        os.unlink(listen)
    server = await asyncio.start_unix_server(lambda r, w: serve(proxy, upstream, r, w), path=listen)
    os.chmod(listen, 0o777)
    proxy.say("ready")
    async with server:
        await commands(proxy)


if __name__ == "__main__":
    asyncio.run(main())
