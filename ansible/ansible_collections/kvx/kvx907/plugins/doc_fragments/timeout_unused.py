# -*- coding: utf-8 -*-
# The timeout option of the modules whose kvxctl run takes no reply time (facts, table): taken so that one
# timeout in module_defaults serves every module of the collection.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  timeout:
    description:
      - Seconds, as the I(timeout) of the other modules; taken so that one value in C(module_defaults) serves
        every module of the collection.
      - Not used by this module, whose kvxctl run (a settings command) takes no reply time.
    type: float
'''
