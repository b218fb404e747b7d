# The fleet test's stand-in for a connection to a console server: Ansible's local connection under another
# name. The collection's action plugins run their work in the worker only for a local connection, so for a
# host with this connection they run the module as on a remote target (shipped, started by its own Python),
# while it still runs on this machine beside the simulated devices.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.plugins.connection.local import Connection as LocalConnection

DOCUMENTATION = '''
    name: kvx_remote_local
    short_description: the local connection, named as a remote one (fleet test helper)
    description:
        - Runs commands on this machine as the local connection does; the collection treats it as remote.
    author: KVX-907 tools team (!UNKNOWN)
    extends_documentation_fragment:
        - connection_pipelining
'''


class Connection(LocalConnection):
    transport = 'kvx_remote_local'
