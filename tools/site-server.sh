#!/usr/bin/env bash
# Serves a folder over HTTPS with nginx on a free port of 127.0.0.1, for the
# end-to-end tests and the benchmark.
#
#   tools/site-server.sh start DOCROOT STATEDIR   prints the port
#   tools/site-server.sh stop STATEDIR
#
# start makes a test certificate authority and a server certificate for
# 127.0.0.1 and localhost with openssl in STATEDIR (ca.pem is the file to
# trust, e.g. through QUARROW_CA_CERTS), writes STATEDIR/nginx.conf and starts
# nginx with it (HTTP/1.1 and HTTP/2, keep-alive; SITE_SERVER_HTTP2=0 offers
# HTTP/1.1 only; SITE_SERVER_GZIP=1 compresses text types, as web servers
# are set up to). STATEDIR/access.log has a line per answer: address, time
# (seconds since 1970, to the millisecond), request, status, bytes sent (head
# and body) and the connection's number.
# STATEDIR/port holds the port,
# STATEDIR/nginx.pid the pid of the nginx master; stop ends that process only.
# Needs nginx-light and openssl (tools/install-deps.sh e2e).
set -euo pipefail

NGINX=${NGINX:-/usr/sbin/nginx}

make_certificates() {
  local dir=$1
  [ -s "$dir/server.pem" ] && return 0
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=Quarrow Test Authority" -keyout "$dir/ca.key" -out "$dir/ca.pem" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -subj "/CN=127.0.0.1" -keyout "$dir/server.key" -out "$dir/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
    >"$dir/server.ext"
  openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
    -days 2 -extfile "$dir/server.ext" -out "$dir/server.pem" 2>/dev/null
}

write_config() {
  local docroot=$1 dir=$2 port=$3 user_line="" http2=" http2" gzip=""
  [ "${SITE_SERVER_HTTP2:-1}" = 0 ] && http2=""
  [ "${SITE_SERVER_GZIP:-0}" = 1 ] && gzip="gzip on; gzip_comp_level 6; gzip_min_length 256;
  gzip_types text/plain text/css text/xml application/javascript application/json application/xml image/svg+xml;"
  # A master running as root hands requests to workers of another user by
  # default; those could not read a private temporary folder.
  [ "$(id -u)" -eq 0 ] && user_line="user root root;"
  cat >"$dir/nginx.conf" <<EOF
$user_line
daemon on;
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 512; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  log_format bench '\$remote_addr \$msec "\$request" \$status \$bytes_sent \$connection';
  access_log $dir/access.log bench;
  $gzip
  client_body_temp_path $dir/tmp/body;
  proxy_temp_path $dir/tmp/proxy;
  fastcgi_temp_path $dir/tmp/fastcgi;
  uwsgi_temp_path $dir/tmp/uwsgi;
  scgi_temp_path $dir/tmp/scgi;
  sendfile on;
  keepalive_requests 100000;
  server {
    listen 127.0.0.1:$port ssl$http2;
    server_name 127.0.0.1 localhost;
    ssl_certificate $dir/server.pem;
    ssl_certificate_key $dir/server.key;
    root $docroot;
    location / { try_files \$uri \$uri/ =404; }
  }
}
EOF
}

start() {
  local docroot dir port
  docroot=$(cd "$1" && pwd)
  mkdir -p "$2/tmp"
  dir=$(cd "$2" && pwd)
  make_certificates "$dir"
  for _ in $(seq 1 30); do
    port=$((20000 + RANDOM % 40000))
    write_config "$docroot" "$dir" "$port"
    rm -f "$dir/nginx.pid"
    if "$NGINX" -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" 2>>"$dir/start.log"; then
      for _ in $(seq 1 50); do
        [ -s "$dir/nginx.pid" ] && break
        sleep 0.1
      done
      echo "$port" >"$dir/port"
      echo "$port"
      return 0
    fi
    grep -q "Address already in use" "$dir/start.log" || break
  done
  echo "nginx did not start:" >&2
  cat "$dir/start.log" "$dir/error.log" >&2 2>/dev/null || true
  return 1
}

stop() {
  local dir=$1 pid
  [ -s "$dir/nginx.pid" ] || return 0
  pid=$(cat "$dir/nginx.pid")
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
  rm -f "$dir/nginx.pid"
}

case "${1:-}" in
  start) [ $# -eq 3 ] || { echo "usage: $0 start DOCROOT STATEDIR" >&2; exit 2; }; start "$2" "$3" ;;
  stop) [ $# -eq 2 ] || { echo "usage: $0 stop STATEDIR" >&2; exit 2; }; stop "$2" ;;
  *) echo "usage: $0 start DOCROOT STATEDIR | stop STATEDIR" >&2; exit 2 ;;
esac
