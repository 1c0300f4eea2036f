// The discover pages' sample content and how they talk back to the app: every item is a callback
// link ("...&param=" and a JSON object) that the app reads before the page would follow it.
var discover = (function () {
  var query = new URLSearchParams(location.search);
  var news = [
    ["2026年美术联考时间公布，考前一个月如何安排", "考试中心", "距离联考还有三十天，素描、色彩、速写每天各留出固定时间。"],
    ["中央美术学院校考报名须知", "招生办", "报名分为网上报名和现场确认两步，作品照片须为近半年所作。"],
    ["色彩考试常见失分点盘点", "李老师", "画面灰、冷暖关系不明确、主体不突出是三大常见问题。"],
    ["速写训练：十分钟人物动态", "王老师", "先抓动态线，再定比例，最后添加衣纹和细节。"],
    ["联考成绩查询入口开放", "考试中心", "考生可在省教育考试院网站查询本人成绩及合格线。"],
    ["设计类专业面试经验分享", "学姐小林", "作品集要有主线，面试时讲清楚每件作品的想法。"],
    ["艺考文化课如何补短板", "张老师", "先抓基础题，英语每天背单词，数学错题本反复看。"]
  ];
  var schools = [
    ["中央美术学院", "北京 · 美术类", "造型、设计、建筑、人文四大方向。"],
    ["中国美术学院", "杭州 · 美术类", "国画与书法专业历史悠久。"],
    ["清华大学美术学院", "北京 · 综合类", "设计学科全国领先。"],
    ["四川美术学院", "重庆 · 美术类", "油画、雕塑专业很受欢迎。"],
    ["广州美术学院", "广州 · 美术类", "工业设计与当代艺术并重。"],
    ["西安美术学院", "西安 · 美术类", "注重写生与传统功底。"]
  ];
  var materials = [
    ["素描石膏几何体结构详解", "素描", "从立方体到多面体，理解结构线与透视。"],
    ["色彩静物二十张范画", "色彩", "高分卷的色调与笔触对比。"],
    ["人物速写动态一百例", "速写", "站、坐、走、跑的重心与动态线。"],
    ["历年联考真题汇编", "真题", "近五年素描、色彩、速写考题与评分要点。"],
    ["书法临帖入门：颜真卿", "书法", "笔画起收与结字规律。"]
  ];
  var courses = [
    ["一步一步画好苹果", "色彩", "铺大色、塑造、刻画、调整，四步完成一张静物。"],
    ["头像素描的五官结构", "素描", "眼睛、鼻子、嘴的体块与明暗。"],
    ["线描人物衣纹的画法", "速写", "衣纹随动态走，转折处要交代清楚。"],
    ["水粉风景的天空与远山", "色彩", "先天空后远山，冷暖推出空间。"],
    ["钢笔速写建筑透视", "速写", "一点透视与两点透视的实际运用。"]
  ];
  function userId() { return query.get("UserID") || ""; }
  function param(json) { return "&param=" + encodeURIComponent(JSON.stringify(json)); }
  function picture(n) { return "/media/paint-" + (n % 7 + 1) + "-thumb.jpg"; }
  function item(href, id, pic, title, small) {
    return '<a class="item" id="' + id + '" href="' + href + '">' +
      '<img class="pic" src="' + pic + '" alt=""><span class="name">' + title +
      "<small>" + small + "</small></span></a>";
  }
  function list(target, rows, link, kind) {
    var html = "";
    rows.forEach(function (row, i) {
      html += item(link(i + 1), "item-" + i, picture(i + (kind || 0)), row[0], row[1]);
    });
    document.getElementById(target).innerHTML = html;
  }
  function advert(target, text, adver) {
    var a = document.getElementById(target);
    a.innerHTML = '<img class="banner" src="/media/banner-' + (adver.BusinessType % 3 + 1) + '.jpg" alt="">' +
      "<span>" + text + "</span>";
    a.href = location.pathname.split("/").pop() + "?UserID=" + encodeURIComponent(userId()) +
      param({"Action": "100", "Adver": adver});
  }
  // Tells the app what the shown item's state is, as the server's pages do once they have loaded.
  function report(here, json) {
    var send = function () { setTimeout(function () { location.href = here + param(json); }, 0); };
    if (document.readyState === "complete") send(); else window.addEventListener("load", send);
  }
  function rowOf(rows, n) { return rows[((n - 1) % rows.length + rows.length) % rows.length]; }
  function body(html) {
    var holder = document.createElement("div");
    holder.innerHTML = html;
    while (holder.firstChild) document.body.appendChild(holder.firstChild);
  }
  // A discover tab page: its advert on top, then its items.
  function listPage(advertText, adver, rows, link, kind) {
    body('<a class="advert" id="advert" href="#"></a><section id="list"></section>');
    advert("advert", advertText, adver);
    list("list", rows, link, kind);
  }
  // A news or tutorial page ("file" is its own name) with its callback links.
  function articlePage(rows, file) {
    body('<article><h1 id="title"></h1><p class="meta"><span id="author"></span></p><img id="cover" alt="">' +
      '<p id="body"></p><p class="links"><a id="author-home" href="#">作者主页</a>' +
      '<a id="collected" href="#">同步收藏状态</a><a id="plain" href="#">相关说明</a>' +
      '<a id="next" href="#">下一篇</a></p></article>');
    var id = query.get("NewsId") || "";
    var n = parseInt(id, 10) || 0;
    var row = rowOf(rows, n);
    document.getElementById("title").textContent = row[0];
    document.getElementById("author").textContent = row[1];
    document.getElementById("body").textContent = row[2] + " 本文编号 " + id + "。";
    document.getElementById("cover").src = "/media/paint-" + (n % 7 + 1) + "-large.jpg";
    var here = file + "?NewsId=" + encodeURIComponent(id) + "&UserID=" + encodeURIComponent(userId());
    document.getElementById("author-home").href = here + param({"Action": "70", "UserID": String(300 + n % 6)});
    document.getElementById("collected").href = here + param({"IsCollection": 1, "ID": id});
    document.getElementById("plain").href = here + param({"ID": id});
    document.getElementById("next").href = file + "?NewsId=" + (n + 1) + "&UserID=" +
      encodeURIComponent(userId()) + param({"NewTab": "1"});
    // Items whose number divides by three are the sample user's favourites.
    if (query.get("ExternalAccess") === null)
      report(here, {"IsCollection": n % 3 === 0 ? 1 : 0, "ID": id, "UserId": String(300 + n % 6)});
  }
  // The page a share opens for readers outside the app.
  function sharePage(rows) {
    body('<header><h1 id="title"></h1><p>来自塔墨艺考的分享</p></header><article><p id="body"></p></article>');
    var row = rowOf(rows, parseInt(query.get("NewsId"), 10) || 0);
    document.getElementById("title").textContent = row[0];
    document.getElementById("body").textContent = row[2];
  }
  return { query: query, rowOf: rowOf, listPage: listPage, articlePage: articlePage, sharePage: sharePage, news: news, schools: schools, materials: materials, courses: courses,
           userId: userId, param: param, picture: picture, list: list, advert: advert, report: report };
})();
