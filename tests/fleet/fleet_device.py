# Simulated devices for the fleet test and the fleet benchmark: kvx-sim processes on loopback telnet ports,
# each with its own command log, and what each received since a mark.
#
# Every simulator is started with --log FILE and --no-serial on 127.0.0.1, port chosen by the system, and is
# ready once it has printed "telnet ADDRESS:PORT" and "ready" (10 s at most). It receives SIGTERM when the
# process that started it dies, so no simulator outlives a test that is killed; Fleet.stop() ends them all
# (SIGKILL after 5 s) and is safe to call more than once.

import ctypes
import os
import select
import signal
import subprocess
import time

PR_SET_PDEATHSIG = 1
START_SECONDS = 10
STOP_SECONDS = 5

# Lines of a command log (C-escaped, "\r" as two characters) that change a device: the commit and item
# commands, and the set, add and delete commands of the settings the fleet test changes.
WRITE_PREFIXES = ('savedata', 'putdata', 'action_mode', 'router ', 'host add', 'host del')


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


# "savedata cancel" only drops uncommitted changes of earlier runs (kvxctl config sends it first); the
# committed configuration stays as it is.
KEEPS_CONFIGURATION = ('savedata cancel\\r',)


def writes(lines):
    """The lines of a command log that change the device."""
    return [line for line in lines if line.startswith(WRITE_PREFIXES) and line not in KEEPS_CONFIGURATION]


class SimulatedDevice(object):
    def __init__(self, executable, name, folder, extra_args=(), env=None):
        self.name = name
        self.log = os.path.join(folder, name + '.log')
        open(self.log, 'w').close()
        self.stderr_path = os.path.join(folder, name + '.stderr')
        with open(self.stderr_path, 'w') as stderr:
            self.process = subprocess.Popen(
                [executable, '--no-serial', '--listen', '127.0.0.1', '--telnet-port', '0', '--log', self.log]
                + list(extra_args),
                stdout=subprocess.PIPE, stderr=stderr, stdin=subprocess.DEVNULL, env=env,
                preexec_fn=_die_with_parent)
        self.address = self._read_startup()

    def _read_startup(self):
        deadline = time.monotonic() + START_SECONDS
        text = b''
        address = None
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                break
            text += chunk
            for line in text.decode(errors='replace').splitlines():
                if line.startswith('telnet '):
                    address = line.split(' ', 1)[1].strip()
                if line.strip() == 'ready' and address:
                    return address
        self.stop()
        with open(self.stderr_path, errors='replace') as stderr:
            raise RuntimeError('kvx-sim %s did not start: %r %s' % (self.name, text, stderr.read()))

    def received(self):
        with open(self.log, errors='replace') as log:
            return log.read().splitlines()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(STOP_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        return self.process.returncode


class Fleet(object):
    """Devices by name; `faults` maps a name to its extra kvx-sim arguments."""

    def __init__(self, executable, folder, names, faults=None, extra_args=(), env=None):
        self.devices = {}
        try:
            for name in names:
                args = list(extra_args) + list((faults or {}).get(name, []))
                self.devices[name] = SimulatedDevice(executable, name, folder, args, env)
        except Exception:
            self.stop()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def stop(self):
        for device in self.devices.values():
            device.stop()

    def mark(self):
        """How many lines each device has received so far."""
        return dict((name, len(device.received())) for name, device in self.devices.items())

    def received_since(self, mark):
        return dict((name, device.received()[mark.get(name, 0):]) for name, device in self.devices.items())
