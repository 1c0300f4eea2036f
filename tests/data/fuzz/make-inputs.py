#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus (tests/data/fuzz/<target>/) and the replay inputs named in
bug reports (tests/data/replay/<target>/). Run again after editing; the files are committed.

Crash inputs that a fuzz target found are copied into tests/data/replay/<target>/ by hand and are
not made here.
"""
import json
import os
import plistlib
import struct
from datetime import datetime
from urllib.parse import quote

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = HERE
REPLAY = os.path.join(HERE, '..', 'replay')


def put(root, target, name, data):
    folder = os.path.join(root, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode('utf-8')
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(',', ':'))


# --- binary property lists, written by hand where plistlib cannot make the fault -------------

def bplist(objects, top=0):
    """A binary property list of already encoded objects (bytes each), one-byte references."""
    body = b'bplist00'
    offsets = []
    for obj in objects:
        offsets.append(len(body))
        body += obj
    table_at = len(body)
    offset_size = 1 if table_at < 256 else 2
    for off in offsets:
        body += off.to_bytes(offset_size, 'big')
    body += bytes(6) + bytes([offset_size, 1]) + struct.pack('>QQQ', len(objects), top, table_at)
    return body


def b_ascii(text):
    raw = text.encode('latin-1')
    assert len(raw) < 15
    return bytes([0x50 | len(raw)]) + raw


def b_utf16(text):
    raw = text.encode('utf-16-be')
    assert len(raw) // 2 < 15
    return bytes([0x60 | len(raw) // 2]) + raw


def b_int(value):
    return bytes([0x13]) + struct.pack('>q', value)


def b_dict(key_refs, value_refs):
    assert len(key_refs) < 15
    return bytes([0xD0 | len(key_refs)]) + bytes(key_refs) + bytes(value_refs)


def b_array(refs):
    return bytes([0xA0 | len(refs)]) + bytes(refs)


# --- seeds -------------------------------------------------------------------------------------

def reply_seeds():
    t = 'reply'
    put(SEEDS, t, 'success-object.json', compact({'Code': '10000', 'Value': compact(
        {'UserID': '1001', 'Name': '张三', 'Phone': '13812345678', 'SubjectID': 3, 'Grade': '12'})}))
    put(SEEDS, t, 'success-list.json', compact({'Code': '10000', 'Value': compact([
        {'ThemeID': '7', 'Grade': 3, 'MediaList': [{'Url': 'a.jpg', 'Size': 10}], 'AdverList': None,
         'PraiseNum': 12, 'Title': 'x', 'Content': None, 'IsPraise': True},
        {'CreateDate': '2016-05-01 10:00:00', 'ID': 5, 'Note': '', 'OpenUrl': 'http://www.tamor.cn/a',
         'Title': '系统消息', 'Type': '2'}])}))
    put(SEEDS, t, 'code-number.json', '{"Code":10000,"Value":"{}"}')
    put(SEEDS, t, 'code-other.json', '{"Code":"10001","Value":""}')
    put(SEEDS, t, 'value-object.json', compact({'Code': '10000', 'Value': {
        'Type': '3', 'CreateDate': '2016-01-01', 'OpenUrl': 'http://x', 'ID': None}}))
    put(SEEDS, t, 'value-not-json.json', '{"Code":"10000","Value":"not json"}')
    put(SEEDS, t, 'nulls.json', '{"Code":null,"Value":null}')
    put(SEEDS, t, 'numbers.json', compact({'Code': ' 10000 ', 'Value': compact(
        [{'Type': 1e308, 'Grade': -1e9, 'PraiseNum': 0.5, 'State': True, 'CommNum': -0.0, 'ShareNum': '7.9x'}])}))
    put(SEEDS, t, 'html.txt', '<html><body><h1>502 Bad Gateway</h1></body></html>')
    put(SEEDS, t, 'truncated.json', '{"Code":"10000","Value":"{\\"a\\":')
    put(SEEDS, t, 'deep.json', '{"Code":"10000","Value":"' + '[' * 40 + ']' * 40 + '"}')
    put(SEEDS, t, 'escapes.json', '{"Code":"10000","Value":"{\\"Title\\":\\"a\\\\u0000b\\\\ud83d\\\\ude00\\"}"}')


def plist_xml(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML)


def plist_binary(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_BINARY)


def stored_file_seeds():
    t = 'stored_files'
    when = datetime(2016, 5, 1, 8, 30)  # UTC; plistlib takes naive times as UTC
    login = {'UserID': '1001', 'writeFileDate': when, 'islogined': '1', 'UserType': '1'}
    profile = {'UserID': '1001', 'Name': '', 'Phone': '13812345678', 'State': 1, 'SubjectID': '',
               'HeadImagePath': 'http://www.tamor.cn/h.jpg', 'UserType': 2, 'islogined': '1',
               'LastLoginDate': '2016-05-01', 'Grade': 16, 'Sex': 2, 'UUID': 'u-1', 'writeFileDate': when}
    put(SEEDS, t, 'login-user.plist', plist_xml(login))
    put(SEEDS, t, 'login-user.bplist', plist_binary(login))
    put(SEEDS, t, 'profile.plist', plist_xml(profile))
    put(SEEDS, t, 'profile.bplist', plist_binary(dict(profile, Extra=[1, 2.5, True, b'\x00\x01', {'k': 'v'}])))
    put(SEEDS, t, 'identity.plist', plist_xml({'status': '1', 'professional': '4'}))
    put(SEEDS, t, 'first-use.plist', plist_xml(["don't need show startImage again."]))
    put(SEEDS, t, 'rights.plist', plist_xml({'Value': compact(
        {'RoleList': [{'RoleType': 13, 'IsUnLock': 1, 'UnLockNeedLevel': 3},
                      {'RoleType': '400', 'IsUnLock': '0', 'UnLockNeedLevel': '5'}]})}))
    put(SEEDS, t, 'settings.plist', plist_xml({'Value': compact(
        {'Agreement': 'http://www.tamor.cn/MobileWeb/Agreement/Agreement.html', 'LabelTime': '3'})}))
    put(SEEDS, t, 'token.plist', plist_xml({'token': 't', 'openid': 'o'}))
    put(SEEDS, t, 'user-defaults.plist', plist_xml({
        'themeSkin': {'mybg': 'a', 'sdbg': 'b', 'bgColor': 'e60044'}, 'accessToken': 'secret',
        'needRefreshEditView': '1', 'wxOperation': 'NO'}))
    put(SEEDS, t, 'empty-dict.plist', plist_xml({}))
    put(SEEDS, t, 'truncated.plist', plist_xml(login)[:120])
    put(SEEDS, t, 'nul-string.plist', b'<plist><dict><key>UserID</key><string>10\x0001</string></dict></plist>')
    # {"UserID": "10\0" "01"} in binary form.
    put(SEEDS, t, 'nul-string.bplist', bplist([b_dict([1], [2]), b_ascii('UserID'), b_ascii('10\x0001')]))
    # {"k": [1, "\u4f5c"]} with a UTF-16 string.
    put(SEEDS, t, 'utf16.bplist', bplist([b_dict([1], [2]), b_ascii('k'), b_array([3, 4]), b_int(1),
                                          b_utf16('作')]))
    # A dictionary whose key refers to a number, not to a string.
    put(SEEDS, t, 'number-key.bplist', bplist([b_dict([1], [2]), b_int(7), b_ascii('v')]))


def link_seeds():
    t = 'callback_link'
    web = 'http://www.tamor.cn'
    put(SEEDS, t, 'news-encoded.txt', web + '/mobileweb/news/detail.html?param=' + quote(
        compact({'NewTab': '0', 'Action': 3, 'IsCollection': 1, 'ID': 'N1024'}), safe=''))
    put(SEEDS, t, 'course-raw.txt', web + '/MobileWeb/course/list.html?param={"NewTab":1,"ID":77}')
    put(SEEDS, t, 'numbers-as-text.txt', web + '/p?param={"Action":"12","IsCollection":" -3x","ID":"a b"}')
    put(SEEDS, t, 'big-numbers.txt', web + '/p?param={"Action":1e300,"IsCollection":-2147483649,"NewTab":1.0}')
    put(SEEDS, t, 'odd-json.txt', web + '/p?param={"NewTab":null,"ID":{"x":[1,2]},"Action":true,"IsCollection":[]}')
    put(SEEDS, t, 'not-json.txt', web + '/p?param=abc')
    put(SEEDS, t, 'two-markers.txt', web + '/p?param=param={"Action":2}')
    put(SEEDS, t, 'chinese-id.txt', web + '/p.html?param=' + quote(compact({'ID': '作品', 'NewTab': '1'}), safe=''))
    put(SEEDS, t, 'other-host.txt', 'http://pages.example.org/p?param={"Action":1,"ID":"x"}')
    put(SEEDS, t, 'not-web.txt', 'javascript:alert(1)//param={"NewTab":0}')
    put(SEEDS, t, 'broken-percent.txt', web + '/p?param=%7B%22Action%22%3A%ZZ%7D%')
    put(SEEDS, t, 'marker-in-path.txt', web + '/a/param={"Action":2,"ID":"x"}#frag')


def form_seeds():
    t = 'form_body'
    fields = [('MsgID', 'tamor0000000'), ('SourceCode', '202'), ('Sign', 'Tm0r#Sign-2016!Yixue$01'),
              ('AppVersion', '1.0.0'), ('Action', '1015'), ('Param', compact({'UserID': '1001', 'Name': '张三'}))]
    encoded = '&'.join(quote(k, safe='') + '=' + quote(v, safe='') for k, v in fields)
    put(SEEDS, t, 'urlencoded.txt', 'application/x-www-form-urlencoded; charset=UTF-8\n' + encoded)
    put(SEEDS, t, 'urlencoded-odd.txt', 'Application/X-WWW-Form-URLEncoded\na+b=c%2&=x&&k&%ZZ=%e4%bd')

    def multipart(boundary, parts, header_boundary=None):
        out = b''
        for headers, body in parts:
            out += b'--' + boundary + b'\r\n' + b''.join(h + b'\r\n' for h in headers) + b'\r\n' + body + b'\r\n'
        out += b'--' + boundary + b'--\r\n'
        hb = header_boundary if header_boundary is not None else boundary
        return b'multipart/form-data; charset=utf-8; boundary=' + hb + b'\n' + out

    image = [b'Content-Disposition: form-data; name="Image"; filename="a.jpg"', b'Content-Type: image/jpeg']
    action = [b'Content-Disposition: form-data; name="Action"']
    put(SEEDS, t, 'multipart.txt', multipart(b'XyZ', [(action, b'4001'), (image, b'\xff\xd8\xff\xe0\x00\x10JFIF')]))
    put(SEEDS, t, 'multipart-quoted.txt', multipart(b'a b;c', [(action, b'2020')], b'"a b;c"'))
    put(SEEDS, t, 'multipart-escapes.txt', multipart(b'B', [(
        [b'content-disposition: form-data; name="Voice"; filename="x\\"y.amr"'], b'#!AMR\n\x00')]))
    put(SEEDS, t, 'multipart-truncated.txt', multipart(b'XyZ', [(action, b'1')])[:-12])
    put(SEEDS, t, 'multipart-no-headers.txt', b'multipart/form-data; boundary=Q\n--Q\r\n\r\nbody\r\n--Q--')
    put(SEEDS, t, 'other-type.txt', 'text/plain\nAction=1015')


# --- replay inputs named in bug reports ------------------------------------------------------

def named_faults():
    # Property lists with a NUL inside a string (the system libplist asserts on it) or a malformed
    # binary dictionary key: every stored-file reader must take them, reading them whole or as
    # missing, never stopping the app.
    t = 'stored_files'
    nul_root = b'<plist><string>a\x00</string></plist>'
    assert len(nul_root) == 34
    put(REPLAY, t, 'missing-nul-string-root.plist', nul_root)
    put(REPLAY, t, 'nul-string-in-login-user.plist',
        b'<plist><dict><key>UserID</key><string>10\x0001</string><key>UserType</key><string>1</string>'
        b'</dict></plist>')
    put(REPLAY, t, 'nul-string.bplist', bplist([b_dict([1], [2]), b_ascii('UserID'), b_ascii('10\x0001')]))
    put(REPLAY, t, 'nul-key.bplist', bplist([b_dict([1, 2], [3, 4]), b_ascii('UserID\x00x'), b_ascii('UserID'),
                                              b_ascii('evil'), b_ascii('1001')]))
    put(REPLAY, t, 'missing-number-key.bplist', bplist([b_dict([1], [2]), b_int(7), b_ascii('v')]))
    put(REPLAY, t, 'missing-key-refers-to-dict.bplist', bplist([b_dict([0], [1]), b_ascii('v')]))
    put(REPLAY, t, 'missing-key-ref-out-of-range.bplist', bplist([b_dict([9], [1]), b_ascii('v')]))

    # Found by fuzz_stored_files: the identity of a login file whose "UserType" is the lowest int
    # (or below it, read as the lowest) was that number minus one, computed in int.
    login = {'UserID': '1001', 'islogined': '1'}
    put(REPLAY, t, 'user-type-lowest-int.plist', plist_xml(dict(login, UserType='-2147483648')))
    put(REPLAY, t, 'user-type-below-int.plist', plist_xml(dict(login, UserType=-99999999999)))

    # Server numbers out of the integer range: "Code" at 2^63 and beyond is no code.
    t = 'reply'
    put(REPLAY, t, 'missing-code-1e19.json', '{"Code":1e19,"Value":"{}"}')
    put(REPLAY, t, 'missing-code-2pow63.json', '{"Code":9223372036854775808,"Value":"{}"}')
    put(REPLAY, t, 'missing-code-minus-1e19.json', '{"Code":-1e19,"Value":"{}"}')
    put(REPLAY, t, 'missing-code-1e300.json', '{"Code":1e300,"Value":"[]"}')
    put(REPLAY, t, 'huge-record-numbers.json', compact({'Code': '10000', 'Value': compact(
        [{'Type': 1e19, 'Grade': 2147483648, 'PraiseNum': -1e300, 'ID': 9223372036854775808}])}))

    # Callback-link numbers from 2^31 on are no numbers.
    t = 'callback_link'
    web = 'http://www.tamor.cn/p?param='
    put(REPLAY, t, 'missing-action-2pow31.txt', web + '{"Action":2147483648,"IsCollection":2147483648}')
    put(REPLAY, t, 'missing-action-below-int.txt', web + '{"Action":-2147483649,"IsCollection":-1e300}')
    put(REPLAY, t, 'missing-action-1e19.txt', web + quote('{"Action":1e19,"IsCollection":4294967296}', safe=''))
    put(REPLAY, t, 'missing-action-text-2pow31.txt', web + '{"Action":"2147483648","IsCollection":"99999999999"}')

    # Malformed bodies the test server must refuse as a whole, not take in part.
    t = 'form_body'
    put(REPLAY, t, 'missing-multipart-unclosed.txt',
        b'multipart/form-data; boundary=Q\n--Q\r\ncontent-disposition: form-data; name="Action"\r\n\r\n1015')
    put(REPLAY, t, 'missing-multipart-no-boundary.txt',
        b'multipart/form-data; charset=utf-8\n--\r\n\r\n\r\n----')
    put(REPLAY, t, 'missing-multipart-header-without-colon.txt',
        b'multipart/form-data; boundary=Q\n--Q\r\nname="Action"\r\n\r\n1015\r\n--Q--')
    put(REPLAY, t, 'missing-multipart-empty-quoted-boundary.txt',
        b'multipart/form-data; boundary=""\n--\r\n\r\n\r\n----')


# --- the screens' replies ---------------------------------------------------------------------

SAMPLES = os.path.join(HERE, '..', '..', '..', 'testserver', 'samples')


def sample_text(name):
    """A sample reply as the local server serves it, its pictures on a closed local port."""
    import re
    with open(os.path.join(SAMPLES, name), encoding='utf-8') as f:
        text = f.read()
    text = text.replace('{{server}}', 'http://127.0.0.1:9')
    return re.sub(r'\{\{minutes-ago:(\d+)\}\}', '2016-06-14 09:30:00', text)


def screen_reply_seeds():
    t = 'screen_reply'
    for name, sample in [('subjective-questions.json', '5210@PapersID=SUB01.json'),
                         ('subjective-video.json', '5210@PapersID=SUB04.json'),
                         ('nearby-users.json', '7810.json'),
                         ('related-to-me.json', '1350@PageIndex=1.json'),
                         ('favourite-teaching-videos.json', '1216.json'),
                         ('favourite-videos.json', '1212.json'),
                         ('teaching-videos.json', '6210.json'),
                         ('home.json', '3703.json')]:
        put(SEEDS, t, name, sample_text(sample))


def screen_reply_faults():
    """This round's findings over the screens' replies: each read and laid out within bounds."""
    t = 'screen_reply'

    def reply(value):
        return compact({'Code': '10000', 'Value': compact(value)})

    # Numbers past 64 bits in the nearby users' records went through a float-to-integer cast.
    put(REPLAY, t, 'nearby-user-numbers-1e19.json', reply({'UserList': [
        {'UserID': 1e19, 'Name': 'a', 'Sex': 1e19, 'Level': -1e19, 'Grade': 9223372036854775808,
         'ReadCount': 1e19, 'SubjectID': 1e19, 'IsAttention': 2147483648}]}))
    put(REPLAY, t, 'nearby-user-numbers-1e308.json', reply({'UserList': [
        {'UserID': 1e308, 'Name': 'b', 'Level': 1e308, 'Grade': -1e308, 'DymCount': 1e308,
         'SubjectID': -1e308, 'distance': 1e308, 'VideoCount': 'inf', 'AttUserCount': 'NaN'}]}))
    # A subjective question's picture or video size "NaN" or "inf" gave a page -2147483648 high.
    put(REPLAY, t, 'subjective-picture-nan.json', reply({'ExamPapersQueList': [
        {'ID': 'Q1', 'QueName': 'a', 'QueContent': 'b', 'MediaType': 1,
         'MediaList': [{'MediaID': 'M1', 'MediaType': 1, 'Width': 'NaN', 'Height': 'NaN'}]}]}))
    put(REPLAY, t, 'subjective-video-inf.json', reply({'ExamPapersQueList': [
        {'ID': 'Q1', 'QueName': 'a', 'QueContent': 'b', 'MediaType': 3,
         'MediaList': [{'MediaID': 'M1', 'MediaType': 3, 'Width': 'inf', 'Height': 'inf'}]},
        {'ID': 'Q2', 'QueName': 'c', 'QueContent': 'd', 'MediaType': 1,
         'MediaList': [{'MediaID': 'M2', 'MediaType': 1, 'Width': '720', 'Height': '-inf'}]}]}))
    # One cover of 1 x 2147483647 made a teaching grid 386,547,058,579 points tall.
    put(REPLAY, t, 'cover-1x2147483647.json', reply({'VideoList': [
        {'MsgID': '3000', 'VideoTitle': 'a', 'CoverImageWidth': 1, 'CoverImageHeight': 2147483647},
        {'MsgID': '3001', 'VideoTitle': 'b', 'CoverImageWidth': '1e308', 'CoverImageHeight': '1e308'},
        {'MsgID': '3002', 'VideoTitle': 'c', 'CoverImageWidth': 'NaN', 'CoverImageHeight': 'inf'}]}))
    # A related-to-me voice comment 400 s long put its length outside the row; a negative one gave
    # the bubble a negative width.
    put(REPLAY, t, 'related-voice-lengths.json', reply({'DynamicList': [
        {'Name': 'a', 'CommMediaLength': length,
         'CommMediaList': [{'MediaType': 2, 'MediaLength': length, 'MediaUrl': ''}]}
        for length in (400000, 2147483647, -5000, -2147483648)]}))
    # Many adverts in a home reply: one decoded picture each, gigabytes for ten thousand.
    put(REPLAY, t, 'home-2000-adverts.json', reply({'AdvertList': [
        {'ImageUrl': 'http://127.0.0.1:9/a/%d.jpg' % i} for i in range(2000)]}))


if __name__ == '__main__':
    reply_seeds()
    stored_file_seeds()
    link_seeds()
    form_seeds()
    named_faults()
    screen_reply_seeds()
    screen_reply_faults()
