# -*- coding: utf-8 -*-
# The connection options every module of the collection takes.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  lan:
    description:
      - The device's telnet address, C(host) or C(host:port) (port 23 when none is given).
      - Without I(lan) and I(serial) kvxctl uses the port remembered in the configuration file.
    type: str
  serial:
    description:
      - The device's serial port, a COM name (C(COM1)..C(COM9), mapped as kvxctl ports lists them) or a device
        path such as C(/dev/ttyUSB0).
    type: str
  config_file:
    description:
      - The settings utility's configuration file C(savedat.ini) (device name, version gates, retries), used by
        the facts, config and table modules and ignored by the others.
      - Without it kvxctl reads C(savedat.ini) from its working directory, else from C(~/.config/kvx-907/).
    type: path
  backup_config:
    description:
      - The backup utility's configuration file C(saveinfo.dat) (product title, item groups and counts, version
        gates), used by the backup, restore and command modules and ignored by the others.
      - Without it kvxctl reads C(saveinfo.dat) from its working directory, else from C(~/.config/kvx-907/).
    type: path
  retry:
    description:
      - Attempts per command and telnet login attempts (the configuration file's C(RETRY) when not given).
    type: int
  kvxctl:
    description:
      - Path of the kvxctl program; found on the control node's C(PATH) when not given.
    type: path
  session_log:
    description:
      - File on the control node to which kvxctl appends every byte sent and received, time-stamped, with every
        secret masked (the login password, passwords set, secret values in show replies); for support, or to
        compare a failing device with a good one.
      - The log of a backup or restore holds the archive's items as they are, so it is as private as the archive.
        kvxctl creates it readable by its owner only and appends only to the user's own regular file.
    type: path
  password:
    description:
      - The device's telnet login password when it is not the built-in one; passed to kvxctl in its environment
        (C(KVX_PASSWORD)), never on a command line, and never shown in any output.
      - Without it kvxctl uses C(KVX_PASSWORD) from the control node's environment, else the built-in password.
    type: str
notes:
  - >-
    The modules run on the control node (C(connection: local)); kvxctl talks to the device over telnet or a
    serial line, one device per run, so I(lan) or I(serial) is usually a host variable.
  - Mutually exclusive options are I(lan) and I(serial).
requirements:
  - kvxctl (the KVX-907 tools) on the control node
'''
