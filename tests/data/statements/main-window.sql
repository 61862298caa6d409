-- Statements of the login, the main window, its timer, monitor thread, panels, dispatcher and
-- exports, with their format fields filled with sample values of the demo site. Each entry is a
-- "--" line saying where the statement comes from, followed by the statement; the schema test runs
-- every entry in a transaction that it rolls back.

-- login: database version
SELECT `version` FROM `version` WHERE `name`='database' LIMIT 1

-- login: server version
SELECT `version` FROM `version` WHERE `name`='server' LIMIT 1

-- login: operator row with rights and common settings, matched by login name or LDAP name
SELECT DISTINCT i.id, i.userId, IFNULL(u.name, '<n/a>'), i.firmId, IFNULL(f.name, '<nem tartozik céghez>'), IFNULL(rt.eventListCols, 0), IFNULL(rt.rights, 0), IFNULL(rt.rightsEditor, 0), i.columnWidths, i.name, i.language, i.visibleWindowFlags, (SELECT `value` FROM `config` WHERE `name`='depositRoundTo' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='depositCurrency' LIMIT 1), (SELECT `value` FROM `config` WHERE `name`='guestDontPopupPayInWindow' LIMIT 1), rt.id FROM `installers` i LEFT JOIN `users` u ON i.userId = u.id LEFT JOIN `firms` f ON i.firmId = f.id LEFT JOIN `righttemplates` rt ON i.rightTemplateId = rt.id WHERE i.ldapUserName = SRVHashPersonalData('O\'Brien \\ admin') OR i.name = 'O\'Brien \\ admin'

-- login: login event
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '26', 'Kovács Anna')

-- login: texts of the operator's language table
SELECT DISTINCT `id`, `title` FROM `lang_hun`

-- login: texts of the fallback language table
SELECT DISTINCT `id`, `title` FROM `lang_eng`

-- login: the operator's door group
SELECT `doorGroupId` FROM `users` WHERE `id`=3 LIMIT 1

-- login: door list in bus, node, channel order
SELECT `id`, `name` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), (`id` & 0xff), ((`id` >> 8) & 0x01) | ((`id` >> 18) & 0x0e) ASC

-- login: extra discounts offered to guests
SELECT `value` FROM `config` WHERE `name`='guestPreferenceList' LIMIT 1

-- login: list of languages
SHOW TABLES LIKE 'lang_%'

-- login: a language's display name
SELECT `title` FROM `lang_eng` WHERE `id`='lang_title' LIMIT 1

-- door group rules: subgroups of a group
SELECT `subGroupId` FROM `doorgroupsubgroups` WHERE `groupId`='4' ORDER BY `subGroupOrder` ASC

-- door group rules: a group's rule for one door
SELECT `doorId`, `accessMaskOr`, `accessMaskAnd` FROM `doorgrouprules` WHERE `groupId`='2' AND `doorId`='513' AND ((`accessMaskOr` | `accessMaskAnd`) & 4294967295) ORDER BY `doorId` ASC

-- door group rules: all rules of a group
SELECT `doorId`, `accessMaskOr`, `accessMaskAnd` FROM `doorgrouprules` WHERE `groupId`='2' AND ((`accessMaskOr` | `accessMaskAnd`) & 2) ORDER BY `doorId` ASC

-- audit: a changing statement recorded with the operator's name
insert into clientqueries (query, user) values ('UPDATE `users` SET `enteredToArea`=`stayInArea` WHERE `id`=\'12\'', 'admin')

-- server link: extended protocol test
select now()

-- main window timer: server clock
SELECT NOW()

-- main window timer: unrecognised plate waiting for a decision
select llp.camId, llp.licensePlate, llp.time, llp.path, llp.doorId, llp.openDoorId, ifnull(d.name, '<n/a>') from lastlicenseplates llp left join doors d on (d.id=llp.doorId)where llp.popup=1 order by llp.camId limit 1

-- operators view cell check: login name taken by another firm's operator
SELECT `name` FROM `installers` WHERE `firmId`!='2' AND `name`='porta'

-- operators view cell check: supervisor outside the operator's firm
SELECT `rightTemplateId` FROM `installers` WHERE `firmId`!='2' AND `rightTemplateId`=1

-- card learning: reader choices
SELECT `id`, `name` FROM `doors` ORDER BY (`id` & 0xfffffeff) ASC, `id` ASC

-- card learning: newest event id
SELECT `id` FROM `eventlist` ORDER BY `id` DESC LIMIT 1

-- monitor thread: unrecognised cards to learn
SELECT `id`, `doorID`, `note` FROM `eventlist` WHERE `id`>4294967295 AND `event`=3 ORDER BY `id` ASC LIMIT 10

-- monitor thread: pending worktime recalculations
SELECT COUNT(*), MIN(`date`) FROM `worktimelist` WHERE `recalc`

-- monitor thread: printer tape alerts
SELECT `name` FROM `doors` WHERE `printerTapeLengthInMm`<`printerTapeAlertUnderMm`

-- monitor thread: controller life signals
SELECT IF(ls.lastLifeSignal < (NOW() - INTERVAL 30 SECOND),0,1), ls.doorId, d.name, ls.lastStart, ls.lastLifeSignal, ls.note FROM `lifesignals` ls LEFT JOIN `doors` d ON ls.doorId = d.id ORDER BY ls.doorId ASC

-- monitor thread: tourism data service errors
select (select count(status) from ts_uses where status='ERROR') + (select count(status) from ts_transactions where status='ERROR')

-- monitor thread: anti-passback errors
SELECT `id` FROM `users` WHERE `enteredToArea` != `stayInArea` LIMIT 1

-- monitor thread: area occupancy
SELECT a.id, a.name, a.capacity, (SELECT COUNT(*) FROM `users` WHERE `stayInArea`=a.id) FROM `areas` a ORDER BY a.id

-- monitor thread: firm vehicles in the parking lots
SELECT f.id, f.name, (SELECT count(*) FROM `users` u WHERE u.firm=f.id AND u.vehicleInParkingLot>0) FROM `firms` f ORDER BY f.id

-- menu: logout event
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '27', 'Kovács Anna')

-- main window frame: controller download node list
SELECT `id`, `name`, `type`, `autoUploadEnabled` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), (`id` & 0xff), ((`id` >> 8) & 0x01) | ((`id` >> 18) & 0x0e) ASC

-- manual door opening: door type
select `type` from `doors` where `id`='518' LIMIT 1

-- manual door opening: second channel of a two-channel controller
update `doors` set `openRequest`=2, `openRequestAfter`=now() where `id`=518

-- manual door opening: any other door
update `doors` set `openRequest`=1, `openRequestAfter`=now() where `id`=513

-- manual door opening: event
INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '774', '28', 'Nyitott: Kovács Anna; Megjegyzés: Futárszolgálat csomaggal')

-- event note: operator's message
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '37', 'Rögzítette: Kovács Anna; Üzenet: A déli bejárat zárja akad, szerelő értesítve.')

-- unrecognised plate popup: the server's decision
call LPRProcessingData(1, 1048, 1047, 'ABC123', '.\\lpr\\cam0001.jpg', 'Szállító, előre jelezte')

-- unrecognised plate popup: waiting for the decision
select `popup`, `result` from `lastlicenseplates` where `camId`=1 limit 1

-- unrecognised plate popup: decision done
update `lastlicenseplates` set `popup`=0 where `camId`=1

-- unrecognised plate popup: entry refused
update lastlicenseplates set popup=0 where camId=1

-- controller download: an active user's access data
select u.name, u.doorGroupId, u.cardCode, u.pinCode from users u where u.id=12 and u.accessMode>0 and (u.accessMode=2 or (u.validFrom<now() and u.validto>now()))

-- dispatcher: entrance and print doors
SELECT `id`, `name` FROM `doors` WHERE `id`>=((255 << 9) + 1) AND `id`<=((255 << 9) + 32) ORDER BY `id`

-- dispatcher: exit doors
SELECT `id`, `name` FROM `doors` WHERE `id`>=((255 << 9) + 33) AND `id`<=((255 << 9) + 64) ORDER BY `id`

-- dispatcher: manual entrance opening event
INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '130561', '28', 'Nyitott: Kovács Anna; Megjegyzés: Vendég érkezett')

-- dispatcher: manual ticket print event
INSERT INTO `eventlist` (`time`, `doorId`, `event`, `note`) VALUES (NOW(), '130562', '59', 'Nyomtatott: Kovács Anna; Megjegyzés: Elveszett jegy pótlása')

-- dispatcher: open request
UPDATE `doors` SET `openRequest`='1' WHERE `id`='130561'

-- dispatcher: print request
UPDATE `doors` SET `printRequest`='1' WHERE `id`='130562'

-- dispatcher: bus service choices of the operators view
SELECT `id`, `name` FROM `busservices` ORDER BY `name` ASC

-- dispatcher: month ends or calendar months
select value from config where name='useUserDefiniedEndOfMonth'

-- dispatcher: last closed calendar month
select @ref:=date_add(now(), interval -1 month), @d0:=date(concat_ws('-', year(@ref), month(@ref), 1)), @d1:=date_add(date_add(@d0, interval 1 month), interval -1 day), year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)

-- dispatcher: last closed month by month ends
select @ref:=date(now()), @d1:=(select `date` from `worktimemonthends` where `date`<@ref order by `date` desc limit 1), @d0:=date_add((select `date` from `worktimemonthends` where `date`<@d1 order by `date` desc limit 1), interval 1 day), year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)

-- dispatcher: calendar month back
select @ref:=date_add('2024-05-15', interval -1 month), @d0:=date(concat_ws('-', year(@ref), month(@ref), 1)), @d1:=date_add(date_add(@d0, interval 1 month), interval -1 day), year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)

-- dispatcher: month back by month ends
select @ref:=(select `date` from `worktimemonthends` where `date`>='2024-05-15' order by `date` asc limit 1), @d1:=(select `date` from `worktimemonthends` where `date`<@ref order by `date` desc limit 1), @d0:=date_add((select `date` from `worktimemonthends` where `date`<@d1 order by `date` desc limit 1), interval 1 day), year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)

-- dispatcher: calendar month forward
select @ref:=date_add('2024-05-15', interval 1 month), @d0:=date(concat_ws('-', year(@ref), month(@ref), 1)), @d1:=date_add(date_add(@d0, interval 1 month), interval -1 day), year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)

-- dispatcher: month forward by month ends
select @ref:=(select `date` from `worktimemonthends` where `date`>='2024-05-15' order by `date` asc limit 1), @d1:=(select `date` from `worktimemonthends` where `date`>@ref order by `date` asc limit 1), @d0:=date_add((select `date` from `worktimemonthends` where `date`<@d1 order by `date` desc limit 1), interval 1 day), year(@d0), month(@d0), day(@d0), year(@d1), month(@d1), day(@d1)

-- payroll export: worker count (first export, firm operator)
SELECT DISTINCT count(*) FROM `users` WHERE `firm`=2 AND `identifier`!=''ORDER BY `id` ASC

-- payroll export: worker count (other exports)
SELECT DISTINCT count(*) FROM `users` WHERE `identifier`!='' ORDER BY `id` ASC

-- payroll export: workers with identifiers (first export)
SELECT DISTINCT `id`, `identifier` FROM `users` WHERE `firm`=2 AND `identifier`!=''ORDER BY `id` ASC

-- payroll export: workers with identifiers (second export)
SELECT DISTINCT `id`, `identifier` FROM `users` WHERE `identifier`!='' ORDER BY `id` ASC

-- payroll export: worker ids (third and fourth exports)
SELECT DISTINCT `id` FROM `users` WHERE `identifier`!='' ORDER BY `id` ASC

-- payroll export: days of a worker with the work group's schedule (first export)
SELECT DISTINCT w.date, w.balanceMins, w.worktimeMins, w.absenceCode, wr.dutyStartMins, wr.dutyEndMins, wr.lunchMins, wr.dutyOnShiftMins, wr.dutyOffShiftMins, wr.conditionalLunch, wr.nexonCode, wr.nexonCodeOT FROM `worktimelist` w LEFT JOIN `workgrouprules` wr ON wr.groupId=w.workGroupId AND wr.validFrom=w.date WHERE w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND w.userId=12 ORDER BY w.date ASC

-- payroll export: days of a worker (second export)
SELECT DISTINCT 1, w.date, w.absenceCode, w.dutyOnMins, w.dutyOffMins, w.worktimeMins, wr.dutyStartMins, wr.dutyEndMins FROM `worktimelist` w LEFT JOIN `workgrouprules` wr ON wr.groupId=w.workGroupId AND wr.validFrom=w.date WHERE w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND w.userId=12 ORDER BY w.date ASC

-- payroll export: days of a worker (third export)
SELECT DISTINCT u.identifier, YEAR(w.date), MONTH(w.date), DAY(w.date), w.worktimeMins/60, '',FLOOR(w.dutyOnMins/60), MOD(w.dutyOnMins,60), FLOOR(w.dutyOffMins/60), MOD(w.dutyOffMins,60), '', u.costCenter, w.absenceCode, w.dutyOnMins, w.dutyOffMins FROM `worktimelist` w LEFT JOIN `users` u ON (u.id=w.userId) WHERE w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND w.userId=12 ORDER BY w.date ASC

-- payroll export: days of a worker (fourth export)
SELECT DISTINCT u.identifier, DATE_FORMAT(w.date, '%Y.%m.%d.'), wg.name, IF(w.dutyOnMins<0,'',TIME_FORMAT(SEC_TO_TIME(w.dutyOnMins*60),'%H:%i')), IF(w.dutyOffMins<0,'',TIME_FORMAT(SEC_TO_TIME(w.dutyOffMins*60),'%H:%i')), TIME_FORMAT(SEC_TO_TIME(w.worktimeMins*60),'%H:%i'), w.absenceCode FROM `worktimelist` w LEFT JOIN `users` u ON (u.id=w.userId) LEFT JOIN `workgroups` wg ON (wg.id=w.workGroupId) WHERE w.date >= '2024-05-01' AND w.date <= '2024-05-31' AND w.userId=12 ORDER BY w.date ASC

-- anti-passback double-click: the user stays where the server says
UPDATE `users` SET `enteredToArea`=`stayInArea` WHERE `id`='12'

-- anti-passback double-click: event
INSERT INTO `eventlist` (`time`, `event`, `note`, `userId`) VALUES (NOW(), '60', 'Kovács Anna; [0000000003] Iroda A épület', '12')

-- anti-passback double-click: the user stays where the card was last read
UPDATE `users` SET `stayInArea`=`enteredToArea` WHERE `id`='12'

-- event double-click: new pay method in a payment note
UPDATE `eventlist` SET `note`='Fizetve: 5000; Fizetési mód: [02] BANKKARTYA; Ügyintéző: Kovács Anna;' WHERE `id`=1

-- event double-click: alarm note read again
SELECT `note` FROM `eventlist` WHERE `id`='1'

-- event double-click: alarm acknowledged
UPDATE `eventlist` SET `note`='Ajtó: Raktár; Nyugtázta: Kovács Anna; Megjegyzés: Szellőztetés miatt nyitva' WHERE `id`='1'

-- event double-click: parking ticket still open
SELECT `startTime`, `payTime` FROM `parkingtickets` WHERE `barcode`='100200300' LIMIT 1

-- event double-click: parking ticket locked and checked before it is settled
SELECT `startTime`, `payTime` FROM `parkingtickets` WHERE `barcode`='100200300' LIMIT 1 FOR UPDATE

-- event double-click: parking ticket paid at the desk
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '23', 'Jegy száma: 100200300; Rendszám: ABC123; Fizetve: 1200; Pénz átvevője: Kovács Anna')

-- event double-click: parking ticket payment times
UPDATE `parkingtickets` SET `payTime`='2024-05-15 10:20:00', `payedUntil`='2024-05-15 10:20:00', `mustLeaveUntil`='2024-05-15 10:35:00' WHERE `barcode`='100200300'

-- event double-click: parking ticket cancelled
INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '34', 'Jegy száma: 100200300; Rendszám: ABC123; Törlő: Kovács Anna')

-- event double-click: cancelled parking ticket removed
DELETE FROM `parkingtickets` WHERE `barcode`='100200300'

-- event double-click: ticket title rows for a receipt
select (select value from config where name='ticketTitleRow1' limit 1), (select value from config where name='ticketTitleRow2' limit 1), (select value from config where name='ticketTitleRow3' limit 1)

-- user info panel: the event's picture
SELECT TRIM(`eventImagePath`) FROM `eventlist` WHERE `id`='1' LIMIT 1

-- guest panel: a ticket from an event row
SELECT `id`, `linkTo` FROM `guests` WHERE `time`<='2024-05-15 10:20:00' AND `userId`='251' AND `doorGroup`!=0 ORDER BY `id` DESC LIMIT 1
