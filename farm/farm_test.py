#!/usr/bin/env python3
"""End-to-end tests of kaleid-farm over the real engines: GNU parallel on this machine, over ssh
to a local sshd under two host names, and a one-node Slurm cluster on localhost. Every merged
picture is compared byte for byte with the picture of one renderer run over the whole picture.

    farm_test.py PACKAGE_DIR [TestClass ...]

Exits 77 (a skip for CTest) when every test that ran was skipped.
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

PACKAGE = None
SIZE = ["-i", "96", "72"]
# Gallery scenes by anti-aliasing digit (1 nul, 2 rapide, 3 soigne, 4 recursif): each mode on a
# scene without random draws, then depth of field and fog (per-line random streams), texture
# pictures and a triangle file (found by each band through the search folders).
MODE_SCENES = [("1", "decoupes"), ("2", "miroirs"), ("3", "premiere"), ("4", "miroirs"),
               ("3", "brume"), ("4", "images"), ("2", "maillages")]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def read(path):
    with open(path, "rb") as file:
        return file.read()


class Workspace:
    """A user's folder: kaleid.env naming the package's search folders and its own IMAGES."""

    def __init__(self, root, name):
        self.folder = os.path.join(root, name)
        os.makedirs(os.path.join(self.folder, "IMAGES"))
        with open(os.path.join(self.folder, "kaleid.env"), "w") as file:
            for sub in ("SCENES", "TEXTURES", "OBJETS"):
                file.write(os.path.join(PACKAGE, sub) + "\n")
            file.write("IMAGES\n")

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def farm(self, *arguments, environment=None, check=True):
        result = subprocess.run([os.path.join(PACKAGE, "kaleid-farm")] + list(arguments), cwd=self.folder,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, env=environment, timeout=600)
        if check and result.returncode != 0:
            raise AssertionError("kaleid-farm %s failed (%d):\n%s" % (" ".join(arguments), result.returncode,
                                                                      result.stdout))
        return result

    def render(self, *arguments):
        """One renderer run over the whole picture: the reference."""
        subprocess.run([os.path.join(PACKAGE, "KALEID.386"), "-v"] + list(arguments), cwd=self.folder,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=600)


class FarmTestCase(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="kaleid-farm-test-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.reference = Workspace(self.root, "reference")
        self.user = Workspace(self.root, "user")

    def reference_picture(self, scene, *arguments):
        self.reference.render(*arguments, scene)
        return read(self.reference.path("IMAGES", scene + ".kld"))

    def assert_merged_equal(self, scene, arguments, bands):
        picture = self.user.path("IMAGES", scene + ".kld")
        self.assertTrue(os.path.exists(picture), "no merged picture")
        self.assertEqual(read(picture), self.reference_picture(scene, *arguments))
        self.assertFalse(os.path.exists(self.user.path("IMAGES", scene + ".farm")), "farm folder left")
        self.assertFalse(os.path.exists(picture + ".part"))

    def finished_lines(self, output):
        return [line for line in output.splitlines() if line.startswith("Bande ") and "terminée" in line]


class LocalFarmTest(FarmTestCase):
    def test_each_antialiasing_mode_merges_into_the_one_process_picture(self):
        for digit, scene in MODE_SCENES:
            with self.subTest(mode=digit, scene=scene):
                arguments = SIZE + ["-a", digit]
                result = self.user.farm("--local", "4", "--bands", "5", *arguments, scene)
                self.assert_merged_equal(scene, arguments, 5)
                self.assertEqual(len(self.finished_lines(result.stdout)), 5, result.stdout)

    def test_line_range_and_export_by_the_renderer(self):
        arguments = SIZE + ["-a", "4", "-l", "10", "61", "-f", "7"]
        self.user.farm("--local", "4", "--bands", "3", *arguments, "miroirs")
        self.reference.render(*arguments, "miroirs")
        tiff = self.user.path("IMAGES", "miroirs.tif")
        self.assertEqual(read(tiff), read(self.reference.path("IMAGES", "miroirs.tif")))
        # Exported: the renderer replaced the merged picture by the TIFF, which libtiff reads.
        self.assertFalse(os.path.exists(self.user.path("IMAGES", "miroirs.kld")))
        info = subprocess.run(["tiffinfo", tiff], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(info.returncode, 0, info.stdout)
        self.assertIn("Image Width: 96 Image Length: 72", info.stdout)

    def test_the_export_run_on_a_merged_picture_traces_no_ray(self):
        # What the farm's export rests on: a -c run over a complete picture renders nothing.
        arguments = SIZE + ["-a", "3"]
        self.user.farm("--local", "2", "--bands", "3", *arguments, "premiere")
        self.user.render("-c", "-f", "7", *arguments, "premiere")
        with open(self.user.path("IMAGES", "premiere.rap"), encoding="cp437") as file:
            report = file.read()
        self.assertIn("Nombre total de rayons caméra/écran : 0\n", report)
        self.reference.render("-f", "7", *arguments, "premiere")
        self.assertEqual(read(self.user.path("IMAGES", "premiere.tif")),
                         read(self.reference.path("IMAGES", "premiere.tif")))

    def test_rapide_over_a_line_range_that_starts_inside_a_band_of_six(self):
        arguments = SIZE + ["-a", "2", "-l", "10", "61"]
        self.user.farm("--local", "4", "--bands", "4", *arguments, "miroirs")
        self.assert_merged_equal("miroirs", arguments, 4)

    def test_folders_with_blanks_quoted_in_kaleid_env(self):
        scenes = os.path.join(self.root, "mes scènes")
        os.makedirs(scenes)
        shutil.copy(os.path.join(PACKAGE, "SCENES", "miroirs.art"), scenes)
        spaced = Workspace(self.root, "mon dossier")
        with open(spaced.path("kaleid.env"), "w") as file:
            file.write('"%s"\n%s\n%s\nIMAGES\n' % (scenes, os.path.join(PACKAGE, "TEXTURES"),
                                                   os.path.join(PACKAGE, "OBJETS")))
        spaced.farm("--local", "2", "--bands", "3", *SIZE, "miroirs")
        self.assertEqual(read(spaced.path("IMAGES", "miroirs.kld")), self.reference_picture("miroirs", *SIZE))

    def test_size_found_by_the_farm_when_not_given(self):
        self.user.farm("--local", "2", "--bands", "2", "-a", "1", "premiere")
        self.assert_merged_equal("premiere", ["-a", "1"], 2)

    def test_bands_of_another_command_are_not_reused(self):
        # An interrupted farm of another command leaves its first band complete behind.
        first_band_only = os.path.join(self.root, "first-band-only")
        with open(first_band_only, "w") as file:
            file.write('#!/bin/sh\ncase " $* " in *" -l 0 "*) exec %s "$@" ;; esac\nexit 1\n'
                       % os.path.join(PACKAGE, "KALEID.386"))
        os.chmod(first_band_only, 0o755)
        failed = self.user.farm("--local", "2", "--bands", "2", "--retries", "1", "--renderer", first_band_only,
                                *SIZE, "-a", "1", "miroirs", check=False)
        self.assertIn("Bande 2/2 incomplète", failed.stdout)
        again = self.user.farm("--local", "2", "--bands", "2", *SIZE, "-a", "4", "miroirs")
        self.assertIn("autre calcul", again.stdout)
        self.assert_merged_equal("miroirs", SIZE + ["-a", "4"], 2)

    def test_one_farm_at_a_time_for_a_picture(self):
        import fcntl
        lock = os.open(self.user.path("IMAGES", "miroirs.farm.lock"), os.O_CREAT | os.O_RDWR)
        self.addCleanup(os.close, lock)
        fcntl.flock(lock, fcntl.LOCK_EX)
        refused = self.user.farm("--local", "2", *SIZE, "miroirs", check=False)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("Un autre kaleid-farm", refused.stdout)
        self.assertFalse(os.path.exists(self.user.path("IMAGES", "miroirs.farm")))

    def test_rapide_bands_start_six_lines_early_as_the_renderer_reads_a(self):
        # -a digits count from 1, or from 0 after -Z: the bands of rapide (and of a mode the
        # script keeps) start six lines before their cut, the merge skipping those lines.
        import shlex
        cases = [(["-a", "2"], [0, 18, 42]), (["-Z", "-a", "1"], [0, 18, 42]), (["-a", "2", "-Z"], [0, 18, 42]),
                 ([], [0, 18, 42]), (["-a", "1"], [0, 24, 48]), (["-Z", "-a", "2"], [0, 24, 48]),
                 (["-a", "4"], [0, 24, 48])]
        for options, starts in cases:
            with self.subTest(options=options):
                shutil.rmtree(self.user.path("IMAGES", "miroirs.farm"), True)
                result = self.user.farm("--local", "2", "--bands", "3", "--dry-run", *SIZE, *options, "miroirs")
                words = shlex.split(result.stdout.splitlines()[-1])
                sources = " ".join(words).split(":::")
                self.assertEqual(sources[1].split(), ["b000", "b001", "b002"])
                self.assertEqual([int(word) for word in sources[2].lstrip("+").split()], starts)
                self.assertEqual([int(word) for word in sources[3].lstrip("+").split()], [24, 48, 72])

    def test_user_values_reach_the_bands_only_as_plain_options(self):
        result = self.user.farm("--slurm", "--dry-run", "--bands", "2", *SIZE, "-a", "4;touch hacked", "-d",
                                "$(touch hacked)", "-{", "x", "miroirs")
        self.assertIn(" -a 4 -d 0 ", result.stdout)
        self.assertNotIn("hacked", result.stdout)
        self.assertNotIn("-{", result.stdout)
        refused = self.user.farm("--local", "2", *SIZE, "mir;oirs", check=False)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("Nom de scène refusé", refused.stdout)


class KilledBandTest(FarmTestCase):
    """A band killed while it renders: its picture may not grow past 3 KB on its first run, and
    the kernel ends it with SIGXFSZ in the middle of a line."""

    def setUp(self):
        super().setUp()
        self.calls = os.path.join(self.root, "calls.log")
        self.killer = os.path.join(self.root, "killing-renderer")
        with open(self.killer, "w") as file:
            file.write("""#!/bin/bash
echo "$(basename "$PWD") $(stat -c %%s miroirs.kld 2>/dev/null || echo 0)" >> %(calls)s
case " $* " in
  *" -l 24 48 "*) if [ ! -e %(calls)s.killed ]; then touch %(calls)s.killed; ulimit -f 3; fi ;;
esac
exec %(renderer)s "$@"
""" % {"calls": self.calls, "renderer": os.path.join(PACKAGE, "KALEID.386")})
        os.chmod(self.killer, 0o755)
        self.arguments = ["-i", "160", "120", "-a", "4"]

    def runs(self):
        with open(self.calls) as file:
            return [line.split() for line in file]

    def test_a_killed_band_is_continued_within_the_same_farm(self):
        result = self.user.farm("--local", "4", "--bands", "5", "--retries", "2", "--renderer", self.killer,
                                *self.arguments, "miroirs")
        self.assertRegex(result.stdout, r"Bande 2/5 : un calcul a échoué \(état 153\)")
        band = [int(size) for name, size in self.runs() if name == "b001"]
        self.assertEqual(len(band), 2)
        self.assertGreater(band[1], 10, "the second run found the partial picture")
        self.assert_merged_equal("miroirs", self.arguments, 5)

    def test_rerunning_the_farm_reuses_complete_bands_and_continues_the_killed_one(self):
        failed = self.user.farm("--local", "4", "--bands", "5", "--retries", "1", "--renderer", self.killer,
                                *self.arguments, "miroirs", check=False)
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn("Bande 2/5 incomplète (lignes 24 à 47)", failed.stdout)
        self.assertIn("Bande 2/5 : un calcul a échoué (état 153)", failed.stdout)
        self.assertFalse(os.path.exists(self.user.path("IMAGES", "miroirs.kld")), "merged before all bands")
        partial = os.path.getsize(self.user.path("IMAGES", "miroirs.farm", "b001", "miroirs.kld"))
        self.assertEqual(partial, 3072)
        # The merge step alone (what the Slurm merge job runs) refuses too.
        merge_only = self.user.farm("--finish", *self.arguments, "miroirs", check=False)
        self.assertNotEqual(merge_only.returncode, 0)
        self.assertIn("Bande 2/5 incomplète", merge_only.stdout)
        self.assertFalse(os.path.exists(self.user.path("IMAGES", "miroirs.kld")))
        before = len(self.runs())
        again = self.user.farm("--local", "4", "--bands", "5", "--retries", "1", "--renderer", self.killer,
                               *self.arguments, "miroirs")
        self.assertIn("4 déjà complètes", again.stdout)
        self.assertEqual(self.runs()[before:], [["b001", "3072"]])
        self.assert_merged_equal("miroirs", self.arguments, 5)


class SshServer:
    """sshd on 127.0.0.1 with keys made here; two host names for the same machine."""

    def __init__(self, root):
        self.folder = os.path.join(root, "ssh")
        os.makedirs(self.folder)
        for key in ("host", "user"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", os.path.join(self.folder, key)],
                           check=True)
        shutil.copy(os.path.join(self.folder, "user.pub"), os.path.join(self.folder, "authorized"))
        self.port = free_port()
        self.pid_file = os.path.join(self.folder, "sshd.pid")
        with open(os.path.join(self.folder, "sshd_config"), "w") as file:
            file.write("\n".join([
                "Port %d" % self.port, "ListenAddress 127.0.0.1",
                "HostKey %s" % os.path.join(self.folder, "host"),
                "AuthorizedKeysFile %s" % os.path.join(self.folder, "authorized"),
                "PidFile %s" % self.pid_file, "StrictModes no", "UsePAM no", "PasswordAuthentication no",
                "KbdInteractiveAuthentication no", "PermitRootLogin prohibit-password",
                "AcceptEnv ASAN_OPTIONS UBSAN_OPTIONS", "MaxStartups 64", "MaxSessions 64"]) + "\n")
        self.client_config = os.path.join(self.folder, "ssh_config")
        with open(self.client_config, "w") as file:
            file.write("\n".join([
                "Host farm-a farm-b", "  HostName 127.0.0.1", "  Port %d" % self.port,
                "  IdentityFile %s" % os.path.join(self.folder, "user"), "  StrictHostKeyChecking no",
                "  UserKnownHostsFile /dev/null", "  LogLevel ERROR", "  BatchMode yes",
                "  SetEnv ASAN_OPTIONS=detect_leaks=0"]) + "\n")
        os.makedirs("/run/sshd", exist_ok=True)
        subprocess.run([shutil.which("sshd") or "/usr/sbin/sshd", "-f", os.path.join(self.folder, "sshd_config"),
                        "-E", os.path.join(self.folder, "sshd.log")], check=True)
        for _ in range(100):
            if subprocess.run(["ssh", "-F", self.client_config, "farm-a", "true"]).returncode == 0:
                return
            time.sleep(0.1)
        self.stop()
        raise AssertionError("sshd did not answer")

    def stop(self):
        try:
            with open(self.pid_file) as file:
                os.kill(int(file.read()), 15)
        except (OSError, ValueError):
            pass


@unittest.skipIf(shutil.which("sshd") is None and not os.path.exists("/usr/sbin/sshd"), "no sshd")
class SshFarmTest(FarmTestCase):
    def setUp(self):
        super().setUp()
        self.server = SshServer(self.root)
        self.addCleanup(self.server.stop)
        self.environment = dict(os.environ, PARALLEL_SSH="ssh -F " + self.server.client_config)
        self.arguments = SIZE + ["-a", "4"]

    def test_shared_folder(self):
        result = self.user.farm("--ssh", "2/farm-a,2/farm-b", "--bands", "4", *self.arguments, "miroirs",
                                environment=self.environment)
        self.assertEqual(len(self.finished_lines(result.stdout)), 4, result.stdout)
        self.assert_merged_equal("miroirs", self.arguments, 4)

    def test_transferred_files_and_cleaned_remote_folder(self):
        remote = os.path.join(self.root, "remote")
        self.user.farm("--ssh", "2/farm-a,2/farm-b", "--transfer", "--remote-dir", remote, "--bands", "4",
                       *self.arguments, "miroirs", environment=self.environment)
        self.assert_merged_equal("miroirs", self.arguments, 4)
        self.assertFalse(os.path.exists(remote), "remote work folder left")


class SlurmCluster:
    """munged, slurmctld and slurmd of a one-node cluster on localhost, in a folder of their own."""

    def __init__(self, root):
        self.folder = os.path.join(root, "slurm")
        for sub in ("munge", "state", "spool"):
            os.makedirs(os.path.join(self.folder, sub))
        os.chmod(os.path.join(self.folder, "munge"), 0o700)
        munge = os.path.join(self.folder, "munge")
        key = os.path.join(munge, "munge.key")
        with open(key, "wb") as file:
            file.write(os.urandom(1024))
        os.chmod(key, 0o400)
        self.socket = os.path.join(munge, "socket")
        self.munge_pid = os.path.join(munge, "munged.pid")
        self.started = []
        self.start(["munged", "--force", "--key-file=" + key, "--socket=" + self.socket,
                    "--pid-file=" + self.munge_pid, "--log-file=" + os.path.join(munge, "munged.log"),
                    "--seed-file=" + os.path.join(munge, "munged.seed")], "munged")
        self.conf = os.path.join(self.folder, "slurm.conf")
        with open(self.conf, "w") as file:
            file.write("\n".join([
                "ClusterName=kaleidfarm", "SlurmctldHost=%s(127.0.0.1)" % socket.gethostname().split(".")[0],
                "MessageTimeout=5",
                "SlurmctldPort=%d" % free_port(), "SlurmdPort=%d" % free_port(),
                "AuthType=auth/munge", "AuthInfo=socket=%s" % self.socket, "CredType=cred/munge",
                "SlurmUser=root", "SlurmdUser=root",
                "StateSaveLocation=%s" % os.path.join(self.folder, "state"),
                "SlurmdSpoolDir=%s" % os.path.join(self.folder, "spool"),
                "SlurmctldPidFile=%s" % os.path.join(self.folder, "slurmctld.pid"),
                "SlurmdPidFile=%s" % os.path.join(self.folder, "slurmd.pid"),
                "SlurmctldLogFile=%s" % os.path.join(self.folder, "slurmctld.log"),
                "SlurmdLogFile=%s" % os.path.join(self.folder, "slurmd.log"),
                "ProctrackType=proctrack/pgid", "TaskPlugin=task/none", "SelectType=select/cons_tres",
                "SelectTypeParameters=CR_Core", "SchedulerType=sched/backfill", "ReturnToService=2",
                "MpiDefault=none", "JobAcctGatherType=jobacct_gather/none",
                "AccountingStorageType=accounting_storage/none", "SwitchType=switch/none",
                "NodeName=farmnode NodeAddr=127.0.0.1 NodeHostname=localhost CPUs=4 State=UNKNOWN",
                "PartitionName=farm Nodes=farmnode Default=YES MaxTime=INFINITE State=UP"]) + "\n")
        self.environment = dict(os.environ, SLURM_CONF=self.conf)
        self.start(["slurmctld", "-i"], "slurmctld")
        self.start(["slurmd", "-N", "farmnode"], "slurmd")
        for _ in range(150):
            try:
                state = subprocess.run(["sinfo", "-h", "-o", "%t"], env=self.environment, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True, timeout=10).stdout.strip()
            except subprocess.TimeoutExpired:
                state = "no answer"
            if state == "idle":
                return
            time.sleep(0.2)
        error = "node not idle: %r\n%s" % (state, self.logs())
        self.stop()
        raise RuntimeError(error)

    def start(self, command, name):
        result = subprocess.run(command, env=getattr(self, "environment", None), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            self.stop()
            raise RuntimeError("%s: %s\n%s" % (name, result.stdout, self.logs()))
        self.started.append(name)

    def logs(self):
        text = ""
        for name in ("slurmctld.log", "slurmd.log", os.path.join("munge", "munged.log")):
            path = os.path.join(self.folder, name)
            if os.path.exists(path):
                with open(path, errors="replace") as file:
                    text += "== %s\n%s" % (name, "".join(file.readlines()[-8:]))
        return text

    def stop(self):
        if "slurmctld" in self.started:
            try:
                subprocess.run(["scontrol", "shutdown"], env=self.environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=10)
            except subprocess.TimeoutExpired:
                pass
        for pid_file in ("slurmd.pid", "slurmctld.pid", os.path.join("munge", "munged.pid")):
            path = os.path.join(self.folder, pid_file)
            for _ in range(50):
                try:
                    with open(path) as file:
                        pid = int(file.read())
                    os.kill(pid, 0)
                except (OSError, ValueError):
                    break
                if _ == 10:
                    os.kill(pid, 15)
                if _ == 40:
                    os.kill(pid, 9)
                time.sleep(0.1)


def slurm_skip_reason():
    if os.geteuid() != 0:
        return "the one-node cluster runs its daemons as root"
    for program in ("munged", "slurmctld", "slurmd", "sbatch"):
        if shutil.which(program) is None and not os.path.exists("/usr/sbin/" + program):
            return "%s is not installed (tools/setup installs slurm-wlm and munge)" % program
    return None


class SlurmScriptTest(FarmTestCase):
    def test_job_script_of_a_dry_run(self):
        result = self.user.farm("--slurm", "--dry-run", "--bands", "3", "--sbatch=--partition=rendu", *SIZE,
                                "-a", "4", "miroirs")
        text = result.stdout
        self.assertIn("#SBATCH --array=0,1,2", text)
        self.assertIn("sbatch --parsable --partition=rendu ", text)
        self.assertIn("--dependency=afterok:$BANDES", text)
        self.assertIn("0) folder=", text)
        self.assertIn("first=0 end=24", text)
        self.assertIn("first=48 end=72", text)
        self.assertIn('-i 96 72 -a 4 -v -f 1 -c -j "${SLURM_CPUS_PER_TASK:-1}" -l "$first" "$end" miroirs', text)
        self.assertIn("--finish", text)
        for script in ("bandes.sbatch", "fusion.sbatch"):
            path = self.user.path("IMAGES", "miroirs.farm", script)
            self.assertEqual(subprocess.run(["sh", "-n", path]).returncode, 0, script)



class SlurmFarmTest(FarmTestCase):
    """Against one cluster started for the whole class."""

    @classmethod
    def setUpClass(cls):
        reason = slurm_skip_reason()
        if reason:
            raise unittest.SkipTest(reason)
        cls.cluster_root = tempfile.mkdtemp(prefix="kaleid-farm-slurm-")
        try:
            cls.cluster = SlurmCluster(cls.cluster_root)
        except RuntimeError as error:
            shutil.rmtree(cls.cluster_root, True)
            raise unittest.SkipTest("Slurm cannot run here: %s" % error)

    @classmethod
    def tearDownClass(cls):
        cls.cluster.stop()
        shutil.rmtree(cls.cluster_root, True)

    def setUp(self):
        super().setUp()
        self.environment = dict(self.cluster.environment, ASAN_OPTIONS="detect_leaks=0")

    def test_bands_then_the_dependent_merge_and_export(self):
        arguments = SIZE + ["-a", "4", "-f", "7"]
        result = self.user.farm("--slurm", "--wait", "--bands", "4", *arguments, "miroirs",
                                environment=self.environment)
        self.assertIn("Travail de fusion terminé", result.stdout)
        self.assertEqual(len(self.finished_lines(result.stdout)), 4, result.stdout)
        self.reference.render(*arguments, "miroirs")
        self.assertEqual(read(self.user.path("IMAGES", "miroirs.tif")),
                         read(self.reference.path("IMAGES", "miroirs.tif")))
        self.assertFalse(os.path.exists(self.user.path("IMAGES", "miroirs.farm")))

    def test_no_second_submission_while_the_first_jobs_are_queued(self):
        arguments = SIZE + ["-a", "1"]
        held = self.user.farm("--slurm", "--bands", "2", "--sbatch=--hold", *arguments, "decoupes",
                              environment=self.environment)
        self.assertIn("Travail de fusion", held.stdout)
        jobs = read(self.user.path("IMAGES", "decoupes.farm", "slurm.jobs")).decode().split()
        self.assertEqual(len(jobs), 2)
        again = self.user.farm("--slurm", "--bands", "2", *arguments, "decoupes", environment=self.environment,
                               check=False)
        self.assertNotEqual(again.returncode, 0)
        self.assertIn("encore en file", again.stdout)
        subprocess.run(["scontrol", "release", ",".join(jobs)], env=self.environment, check=True, timeout=30)
        for _ in range(600):
            queued = subprocess.run(["squeue", "-h", "-o", "%i", "-j", ",".join(jobs)], env=self.environment,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=30)
            if not queued.stdout.strip():
                break
            time.sleep(0.1)
        self.assertTrue(os.path.exists(self.user.path("IMAGES", "decoupes.kld")), self.slurm_outputs("decoupes"))
        self.assert_merged_equal("decoupes", arguments, 2)

    def slurm_outputs(self, scene):
        """What the jobs printed, for a failure message."""
        text = ""
        for folder, _, names in os.walk(self.user.path("IMAGES")):
            for name in names:
                if name.endswith(".out") or name == "render.log":
                    with open(os.path.join(folder, name), errors="replace") as file:
                        text += "== %s\n%s\n" % (name, "".join(file.readlines()[-6:]))
        return text


if __name__ == "__main__":
    PACKAGE = os.path.abspath(sys.argv[1])
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[2:], exit=False, verbosity=2)
    outcome = program.result
    ran = outcome.testsRun
    if ran and len(outcome.skipped) == ran and outcome.wasSuccessful():
        sys.exit(77)
    sys.exit(0 if outcome.wasSuccessful() else 1)
